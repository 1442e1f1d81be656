#include "framework/downloads.hpp"

namespace morquil::framework {

std::string safe_download_name(std::string_view suggested) {
    const auto slash = suggested.find_last_of("/\\");
    if (slash != std::string_view::npos) suggested.remove_prefix(slash + 1);
    std::string name;
    for (const char c : suggested) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) continue;
        name += c;
    }
    const auto first = name.find_first_not_of(". ");
    name = first == std::string::npos ? std::string{} : name.substr(first);
    while (!name.empty() && (name.back() == ' ' || name.back() == '.')) name.pop_back();
    return name.empty() ? std::string("descarga") : name;
}

std::filesystem::path unique_download_path(const std::filesystem::path& folder, const std::string& name,
                                           const std::function<bool(const std::filesystem::path&)>& exists) {
    std::filesystem::path candidate = folder / name;
    if (!exists(candidate)) return candidate;
    const auto dot = name.rfind('.');
    const std::string stem = dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
    const std::string ext = dot == std::string::npos || dot == 0 ? std::string{} : name.substr(dot);
    for (unsigned n = 1;; ++n) {
        candidate = folder / (stem + " (" + std::to_string(n) + ")" + ext);
        if (!exists(candidate)) return candidate;
    }
}

}  // namespace morquil::framework
