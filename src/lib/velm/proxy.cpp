/*
 * Chooses a proxy URL for a request from environment variables read through an EnvLookup, so tests
 * can pass their own lookup. choose_proxy takes the scheme's own variable, falls back to
 * ALL_PROXY, and drops the result when NO_PROXY matches the host. no_proxy_matches reads each list
 * entry as a wildcard, an address or CIDR range, or a domain that also covers its subdomains.
 */
#include "velm/proxy.hpp"

#include <arpa/inet.h>

#include <array>
#include <cstdlib>

#include "velm/ascii.hpp"

namespace morquil::velm {
namespace {

// The upper-case name wins; an empty value counts as unset, so the lower-case name is tried next.
std::optional<std::string> first_set(const EnvLookup& env, const char* upper, const char* lower) {
    for (const char* name : {upper, lower}) {
        if (auto v = env(name); v && !v->empty()) return v;
    }
    return std::nullopt;
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// Bytes are in network order; only the first size() bytes matter, 4 for IPv4 and 16 otherwise.
struct Address {
    int family = 0;
    std::array<unsigned char, 16> bytes{};
    std::size_t size() const { return family == AF_INET ? 4 : 16; }
};

std::optional<Address> parse_address(std::string_view text) {
    // Brackets are removed so that a serialized host such as "[::1]" parses as IPv6.
    if (text.size() >= 2 && text.front() == '[' && text.back() == ']') text = text.substr(1, text.size() - 2);
    const std::string s(text);
    Address a;
    if (inet_pton(AF_INET, s.c_str(), a.bytes.data()) == 1) {
        a.family = AF_INET;
        return a;
    }
    if (inet_pton(AF_INET6, s.c_str(), a.bytes.data()) == 1) {
        a.family = AF_INET6;
        return a;
    }
    return std::nullopt;
}

bool in_network(const Address& host, std::string_view entry) {
    std::size_t prefix = 0;
    const auto slash = entry.find('/');
    const auto net = parse_address(entry.substr(0, slash));
    if (!net || net->family != host.family) return false;
    const std::size_t bits = host.size() * 8;
    if (slash == std::string_view::npos) {
        prefix = bits;
    } else {
        const std::string p(entry.substr(slash + 1));
        char* end = nullptr;
        const unsigned long v = std::strtoul(p.c_str(), &end, 10);
        if (p.empty() || *end != '\0' || v > bits) return false;
        prefix = v;
    }
    for (std::size_t i = 0; i < prefix; ++i) {
        // Bits are compared from the most significant bit of each byte down.
        const unsigned mask = 0x80u >> (i % 8);
        if ((host.bytes[i / 8] & mask) != (net->bytes[i / 8] & mask)) return false;
    }
    return true;
}

}  // namespace

// Each call reads the environment as it is at that moment.
EnvLookup process_environment() {
    return [](const char* name) -> std::optional<std::string> {
        const char* v = std::getenv(name);
        if (v == nullptr) return std::nullopt;
        return std::string(v);
    };
}

// The host and the entries are compared in lower case. "example.com", ".example.com" and
// "*.example.com" all match example.com and api.example.com, but not badexample.com.
bool no_proxy_matches(std::string_view list, std::string_view host) {
    const std::string h = ascii_lower(host);
    const auto host_address = parse_address(h);
    while (!list.empty()) {
        const auto comma = list.find(',');
        std::string entry = ascii_lower(trim(list.substr(0, comma)));
        list = comma == std::string_view::npos ? std::string_view{} : list.substr(comma + 1);
        if (entry.empty()) continue;
        if (entry == "*") return true;
        // An address host is matched only by address entries, never by domain names.
        if (host_address) {
            if (in_network(*host_address, entry)) return true;
            continue;
        }
        std::string_view domain = entry;
        if (domain.starts_with("*.")) domain.remove_prefix(2);
        if (domain.starts_with(".")) domain.remove_prefix(1);
        if (domain.empty()) continue;
        if (h == domain) return true;
        // The character before the suffix must be a dot, so a match always falls on a label
        // boundary.
        if (h.size() > domain.size() && h.ends_with(domain) && h[h.size() - domain.size() - 1] == '.') return true;
    }
    return false;
}

std::optional<std::string> choose_proxy(std::string_view scheme, std::string_view host, const EnvLookup& env) {
    // The variable's mere presence, even with an empty value, disables every proxy.
    if (env("REQUEST_METHOD")) return std::nullopt;
    std::optional<std::string> proxy;
    if (scheme == "https") {
        proxy = first_set(env, "HTTPS_PROXY", "https_proxy");
    } else if (scheme == "http") {
        proxy = first_set(env, "HTTP_PROXY", "http_proxy");
    }
    // Schemes other than http and https can only get ALL_PROXY.
    if (!proxy) proxy = first_set(env, "ALL_PROXY", "all_proxy");
    if (!proxy) return std::nullopt;
    if (const auto exclusions = first_set(env, "NO_PROXY", "no_proxy"); exclusions && no_proxy_matches(*exclusions, host)) {
        return std::nullopt;
    }
    return proxy;
}

}  // namespace morquil::velm
