#pragma once
// The proxy of a request, chosen by our code from the environment (curl reads nothing itself).

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace morquil::velm {

// Returns the variable's value, or nothing when it is unset.
using EnvLookup = std::function<std::optional<std::string>(const char* name)>;

EnvLookup process_environment();

// HTTP_PROXY for http, HTTPS_PROXY for https, ALL_PROXY when the specific one is unset, NO_PROXY
// for exclusions, each in upper case first, then lower case. None at all when REQUEST_METHOD is
// set (a CGI context, where HTTP_PROXY may come from a request header). `host` is the URL's
// serialized host (an IPv6 address in brackets).
std::optional<std::string> choose_proxy(std::string_view scheme, std::string_view host, const EnvLookup& env);

// Whether a NO_PROXY list (comma-separated names, addresses, CIDR ranges or "*") excludes `host`.
bool no_proxy_matches(std::string_view list, std::string_view host);

}  // namespace morquil::velm
