#pragma once
// Addresses by the rules of the URL Standard (WHATWG), for the routes the page sends and the
// Location of redirects: enough of the Standard to resolve any reference against an https base
// and to compute the origin it lands on. curl's own parser differs from the Standard (tabs and
// newlines, backslashes, "%2e" segments, hosts), so it only checks the final address here.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/result.hpp"

namespace morquil::velm {

struct Url {
    std::string scheme;  // lower case
    bool special = false;
    std::string username, password;   // percent-encoded
    std::string host;                 // serialized (IPv6 in brackets); empty when there is none
    std::optional<std::uint16_t> port;  // nothing for the scheme's default
    std::vector<std::string> path;    // segments of a special address
    std::string opaque;               // everything after "scheme:" of a non-special address
    std::optional<std::string> query;

    // The address without its fragment (a fragment is never sent).
    std::string href() const;
};

struct Origin {
    bool opaque = true;
    std::string scheme;
    std::string host;
    std::uint16_t port = 0;  // the scheme's default filled in
    friend bool operator==(const Origin&, const Origin&) = default;
};

// Parses `input` against `base` (nullptr: an absolute address is needed). The error message is
// the parser's description of the failure.
Result<Url> parse_url(std::string_view input, const Url* base);

// An opaque origin equals no origin, not even itself.
Origin origin_of(const Url& url);
bool same_origin(const Url& a, const Url& b);

// The portal's base: VELM_BASE_URL must be an https origin; its path becomes the root.
Result<Url> parse_base_origin(std::string_view base_url);

// Step 2 of the command: `ruta` against the portal's root.
Result<Url> resolve_route(std::string_view ruta, const Url& base);

// What curl will request must be what was checked: curl's own parser reads the address back.
// A parse failure carries curl's description; an empty message means curl sees another host or
// port (the address is then refused like any other origin).
Result<void> confirm_with_curl(const Url& url);

}  // namespace morquil::velm
