#pragma once
// Owners of curl's C handles: move-only, freed by their deleters.

#include <curl/curl.h>

#include <memory>

namespace morquil::velm {

struct CurlEasyFree {
    void operator()(CURL* h) const noexcept { curl_easy_cleanup(h); }
};
using CurlEasy = std::unique_ptr<CURL, CurlEasyFree>;

struct CurlSlistFree {
    void operator()(curl_slist* l) const noexcept { curl_slist_free_all(l); }
};
using CurlSlist = std::unique_ptr<curl_slist, CurlSlistFree>;

}  // namespace morquil::velm
