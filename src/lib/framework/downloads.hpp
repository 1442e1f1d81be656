#pragma once

// Where a download that the page offers lands: its suggested name, kept inside the folder.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace morquil::framework {

// The last path segment of the suggested name, without control characters or leading dots;
// "descarga" when nothing usable is left.
std::string safe_download_name(std::string_view suggested);

// The first of "name.ext", "name (1).ext", "name (2).ext"… in the folder that does not exist yet.
std::filesystem::path unique_download_path(const std::filesystem::path& folder, const std::string& name,
                                           const std::function<bool(const std::filesystem::path&)>& exists);

}  // namespace morquil::framework
