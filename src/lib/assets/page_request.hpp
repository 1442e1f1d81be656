#pragma once

// Turns one web-view request for the page's origin into a complete response.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "assets/page_asset_store.hpp"

namespace morquil::assets {

// The page's fixed origin. Stored data is keyed by it: never change it.
inline constexpr std::string_view kPageScheme = "morquil";
inline constexpr std::string_view kPageOrigin = "morquil://localhost";

struct PageResponse {
    int status = 200;
    std::string content_type;
    std::vector<std::pair<std::string, std::string>> headers;  // besides Content-Type
    std::string body;
};

// The path used for lookup and typing: query and fragment cut, one trailing "/" removed,
// percent escapes decoded (invalid UTF-8 replaced), "index.html" for the empty path, no leading "/".
std::string request_path(std::string_view uri);

// "/" + the path's segments ("/" or "\" separate them, empty ones dropped).
std::string lookup_key(std::string_view path);

// The content type for a requested path and the bytes that answer it.
std::string content_type_for(std::string_view requested_path, std::string_view content);

PageResponse answer_page_request(const PageAssetStore& store, std::string_view uri,
                                 std::string_view origin = kPageOrigin);

}  // namespace morquil::assets
