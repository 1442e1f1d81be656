#pragma once
// Owners of curl's C handles: move-only, freed by their deleters.

#include <curl/curl.h>

#include <memory>

namespace morquil::velm {

// Calls curl's own release function for the handle.
template <auto Free>
struct CurlRelease {
    template <typename T>
    void operator()(T* handle) const noexcept {
        Free(handle);
    }
};

using CurlEasy = std::unique_ptr<CURL, CurlRelease<curl_easy_cleanup>>;
using CurlSlist = std::unique_ptr<curl_slist, CurlRelease<curl_slist_free_all>>;
using CurlUrl = std::unique_ptr<CURLU, CurlRelease<curl_url_cleanup>>;
using CurlString = std::unique_ptr<char, CurlRelease<curl_free>>;  // text that curl allocated

}  // namespace morquil::velm
