/*
 * Parses addresses into Url values (scheme, userinfo, host, port, path segments, query, opaque
 * text) following the URL Standard's rules, resolves routes against a base, and compares origins.
 * parse_url strips controls, finds the scheme and dispatches to the special, file, non-special or
 * relative parser. Hosts go through percent-decoding, IDNA mapping and canonical IPv4 or IPv6
 * forms. parse_base_origin checks the configured base, and resolve_route resolves a route against
 * it. confirm_with_curl serializes a Url, re-parses it with curl and refuses it unless curl reads
 * the same host and port. Every parse error here is ErrorCode::refused.
 */
#include "velm/route.hpp"

#include <arpa/inet.h>
#include <idn2.h>

#include <algorithm>
#include <array>
#include <memory>

#include "base/percent_decode.hpp"
#include "velm/ascii.hpp"
#include "velm/curl_handles.hpp"

namespace morquil::velm {
namespace {

constexpr std::string_view kInvalidPort = "invalid port number";
constexpr std::string_view kEmptyHost = "empty host";
constexpr std::string_view kInvalidDomainChar = "invalid domain character";
constexpr std::string_view kInvalidIdn = "invalid international domain name";
constexpr std::string_view kInvalidIpv4 = "invalid IPv4 address";
constexpr std::string_view kInvalidIpv6 = "invalid IPv6 address";
constexpr std::string_view kNoBase = "relative URL without a base";

// Every parse failure is reported as refused, with the reason as its text.
Error fail(std::string_view why) { return make_error(ErrorCode::refused, std::string(why)); }

bool is_alpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_slash(char c) { return c == '/' || c == '\\'; }

bool is_special_scheme(std::string_view s) {
    return s == "http" || s == "https" || s == "ws" || s == "wss" || s == "ftp" || s == "file";
}
// "file" has no default port, which is why origin_of treats file addresses as opaque.
std::optional<std::uint16_t> default_port(std::string_view s) {
    if (s == "http" || s == "ws") return 80;
    if (s == "https" || s == "wss") return 443;
    if (s == "ftp") return 21;
    return std::nullopt;
}

// Percent-encode sets of the Standard, over bytes (the input is UTF-8).
bool in_c0_set(unsigned char c) { return c < 0x20 || c > 0x7E; }
bool in_query_set(unsigned char c) {
    return in_c0_set(c) || c == ' ' || c == '"' || c == '#' || c == '<' || c == '>';
}
// The apostrophe is added for special schemes; every query parsed here uses this set.
bool in_special_query_set(unsigned char c) { return in_query_set(c) || c == '\''; }
bool in_path_set(unsigned char c) { return in_query_set(c) || c == '?' || c == '`' || c == '{' || c == '}'; }
bool in_userinfo_set(unsigned char c) {
    return in_path_set(c) || c == '/' || c == ':' || c == ';' || c == '=' || c == '@' || c == '[' ||
           c == '\\' || c == ']' || c == '^' || c == '|';
}

template <typename Set>
void encode_into(std::string& out, std::string_view in, Set in_set) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (const char ch : in) {
        const auto c = static_cast<unsigned char>(ch);
        if (in_set(c)) {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 0xF]);
        } else {
            out.push_back(ch);
        }
    }
}

// Dot segments may be percent-encoded in either case, so "%2E" counts as "." and ".%2E" as "..".
bool single_dot(std::string_view s) { return s == "." || ascii_iequals(s, "%2e"); }
bool double_dot(std::string_view s) {
    return s == ".." || ascii_iequals(s, ".%2e") || ascii_iequals(s, "%2e.") || ascii_iequals(s, "%2e%2e");
}

// --- hosts -------------------------------------------------------------------------------------

std::optional<std::uint64_t> ipv4_number(std::string_view part) {
    // A 0x prefix selects hex and a leading 0 selects octal. "0x" alone leaves an empty part worth
    // 0, while "0" alone stays decimal.
    if (part.empty()) return std::nullopt;
    unsigned radix = 10;
    if (part.size() >= 2 && part[0] == '0' && (part[1] == 'x' || part[1] == 'X')) {
        part.remove_prefix(2);
        radix = 16;
    } else if (part.size() >= 2 && part[0] == '0') {
        part.remove_prefix(1);
        radix = 8;
    }
    std::uint64_t value = 0;
    for (const char c : part) {
        // hex_digit_value serves every radix, and the radix check rejects digits that are too
        // large, such as '9' in octal or 'a' in decimal.
        const int d = base::hex_digit_value(c);
        if (d < 0 || static_cast<unsigned>(d) >= radix) return std::nullopt;
        // Saturating at 2^40 keeps the arithmetic from overflowing while the value still fails
        // every later limit.
        value = std::min<std::uint64_t>(value * radix + static_cast<unsigned>(d), 1ULL << 40);  // saturate
    }
    return value;
}

// There is always at least one part: "a..b" gives an empty middle part, and a trailing dot gives a
// trailing empty part.
std::vector<std::string_view> split_dots(std::string_view s) {
    std::vector<std::string_view> parts;
    for (;;) {
        const auto dot = s.find('.');
        parts.push_back(s.substr(0, dot));
        if (dot == std::string_view::npos) return parts;
        s.remove_prefix(dot + 1);
    }
}

// One trailing dot is ignored. The host counts as numeric when its last label is all decimal
// digits or parses as hex or octal, so "foo.0x1f" and "foo.0x" both count.
bool ends_in_number(std::string_view host) {
    auto parts = split_dots(host);
    if (parts.back().empty()) {
        if (parts.size() == 1) return false;
        parts.pop_back();
    }
    const std::string_view last = parts.back();
    if (!last.empty() && std::all_of(last.begin(), last.end(), is_digit)) return true;
    return ipv4_number(last).has_value();
}

Result<std::string> parse_ipv4(std::string_view host) {
    auto parts = split_dots(host);
    if (parts.back().empty() && parts.size() > 1) parts.pop_back();
    if (parts.size() > 4) return fail(kInvalidIpv4);
    std::vector<std::uint64_t> numbers;
    for (const auto p : parts) {
        const auto n = ipv4_number(p);
        if (!n) return fail(kInvalidIpv4);
        numbers.push_back(*n);
    }
    for (std::size_t i = 0; i + 1 < numbers.size(); ++i) {
        if (numbers[i] > 255) return fail(kInvalidIpv4);
    }
    const std::uint64_t limit = 1ULL << (8 * (5 - numbers.size()));
    if (numbers.back() >= limit) return fail(kInvalidIpv4);
    std::uint64_t address = numbers.back();
    for (std::size_t i = 0; i + 1 < numbers.size(); ++i) address += numbers[i] << (8 * (3 - i));
    return std::to_string((address >> 24) & 0xFF) + "." + std::to_string((address >> 16) & 0xFF) + "." +
           std::to_string((address >> 8) & 0xFF) + "." + std::to_string(address & 0xFF);
}

// Zone identifiers ('%') are refused, and inet_pton does the parsing; the pieces are then rebuilt
// as eight 16-bit big-endian values.
Result<std::string> parse_ipv6(std::string_view inner) {
    std::array<unsigned char, 16> bytes{};
    if (inner.find('%') != std::string_view::npos) return fail(kInvalidIpv6);
    if (inet_pton(AF_INET6, std::string(inner).c_str(), bytes.data()) != 1) return fail(kInvalidIpv6);
    std::array<unsigned, 8> pieces{};
    for (std::size_t i = 0; i < 8; ++i) pieces[i] = (unsigned{bytes[2 * i]} << 8) | bytes[2 * i + 1];
    // The Standard's serializer: the first longest run of two or more zero pieces becomes "::".
    std::size_t best = 8, best_len = 1;
    // best_len starts at 1, so a single zero piece is never compressed, and the strict > keeps the
    // first of several equally long runs.
    for (std::size_t i = 0; i < 8;) {
        std::size_t j = i;
        while (j < 8 && pieces[j] == 0) ++j;
        if (j - i > best_len) {
            best = i;
            best_len = j - i;
        }
        i = j == i ? i + 1 : j;
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out = "[";
    for (std::size_t i = 0; i < 8; ++i) {
        if (i == best) {
            // Mid-address only one ':' is added because the previous piece already wrote its own;
            // "::1" gives "[::1]" and a run at the end gives "[1::]".
            out += i == 0 ? "::" : ":";
            i += best_len - 1;
            continue;
        }
        std::string piece;
        unsigned v = pieces[i];
        // Written in lower-case hex without leading zeros, so a zero piece is "0".
        do {
            piece.insert(piece.begin(), kHex[v & 0xF]);
            v >>= 4;
        } while (v != 0);
        out += piece;
        if (i != 7) out += ":";
    }
    out += "]";
    return out;
}

// UTS #46 processing (non-transitional, as the Standard asks) of a name that is not plain ASCII
// or holds a punycode label, by libidn2 on UTF-8 input (curl's own IDN step depends on the locale).
Result<std::string> domain_to_ascii_idna(const std::string& domain) {
    char* raw = nullptr;
    // raw is freed on failure too. On success owner frees it once ascii_lower has built the
    // result.
    if (idn2_to_ascii_8z(domain.c_str(), &raw, IDN2_NFC_INPUT | IDN2_NONTRANSITIONAL) != IDN2_OK) {
        idn2_free(raw);
        return fail(kInvalidIdn);
    }
    const std::unique_ptr<char, decltype(&idn2_free)> owner(raw, &idn2_free);
    return ascii_lower(raw);
}

bool forbidden_host_char(unsigned char c) {
    return c == 0 || c == '\t' || c == '\n' || c == '\r' || c == ' ' || c == '#' || c == '/' || c == ':' ||
           c == '<' || c == '>' || c == '?' || c == '@' || c == '[' || c == '\\' || c == ']' || c == '^' ||
           c == '|';
}
// '%' is checked after percent-decoding, so a host containing "%25" is refused.
bool forbidden_domain_char(unsigned char c) { return forbidden_host_char(c) || c <= 0x1F || c == '%' || c == 0x7F; }

Result<std::string> parse_host(std::string_view input, bool special) {
    if (!input.empty() && input.front() == '[') {
        if (input.back() != ']') return fail(kInvalidIpv6);
        return parse_ipv6(input.substr(1, input.size() - 2));
    }
    if (!special) {  // an opaque host: only checked, never compared
        for (const char c : input) {
            if (forbidden_host_char(static_cast<unsigned char>(c))) return fail(kInvalidDomainChar);
        }
        std::string out;
        encode_into(out, input, in_c0_set);
        return out;
    }
    const std::string domain = base::percent_decode(input);
    const bool ascii = std::none_of(domain.begin(), domain.end(), [](char c) { return (c & 0x80) != 0; });
    std::string ascii_domain = ascii_lower(domain);
    const bool punycode = ascii_domain.starts_with("xn--") || ascii_domain.find(".xn--") != std::string::npos;
    if (!ascii || punycode) {
        auto mapped = domain_to_ascii_idna(domain);
        if (!mapped) return mapped;
        ascii_domain = std::move(*mapped);
    }
    // Decoding or IDNA mapping can leave nothing, for example when the input was only percent
    // escapes of nothing valid.
    if (ascii_domain.empty()) return fail(kEmptyHost);
    for (const char c : ascii_domain) {
        if (forbidden_domain_char(static_cast<unsigned char>(c))) return fail(kInvalidDomainChar);
    }
    if (ends_in_number(ascii_domain)) return parse_ipv4(ascii_domain);
    return ascii_domain;
}

// --- the parser --------------------------------------------------------------------------------

// A host and what follows its first colon outside brackets; `port` has no data without a colon.
struct HostPort {
    std::string_view host, port;
};
// Without a colon, port is a default view whose data() is null; "host:" gives an empty view with
// non-null data, which parse_non_special tells apart.
HostPort split_host_port(std::string_view hostport) {
    bool in_brackets = false;
    for (std::size_t i = 0; i < hostport.size(); ++i) {
        if (hostport[i] == '[') in_brackets = true;
        if (hostport[i] == ']') in_brackets = false;
        if (hostport[i] == ':' && !in_brackets) return {hostport.substr(0, i), hostport.substr(i + 1)};
    }
    return {hostport, {}};
}

// Any number of digits up to 65535 (leading zeros too); none at all is no port.
Result<std::optional<std::uint16_t>> parse_port(std::string_view digits) {
    // The range is checked after every digit, so long strings fail early; "080" is port 80, and an
    // empty string means no port, so "host:" uses the default.
    std::uint32_t port = 0;
    for (const char d : digits) {
        if (!is_digit(d)) return fail(kInvalidPort);
        port = port * 10 + static_cast<std::uint32_t>(d - '0');
        if (port > 65535) return fail(kInvalidPort);
    }
    if (digits.empty()) return std::optional<std::uint16_t>{};
    return std::optional<std::uint16_t>{static_cast<std::uint16_t>(port)};
}

// Path, then query; a fragment ends the parse (it is never sent).
void parse_path_and_query(std::string_view s, Url& url) {
    // Bytes gather in buffer until a slash, '?', '#' or the end, and then form one
    // path-set-encoded segment. ".." drops the previous segment. At the end a dot segment leaves
    // an empty one, so "a/.." gives {""} (href "/") and "a/./b" gives {a, b}.
    std::string buffer;
    for (std::size_t i = 0;; ++i) {
        const bool end = i == s.size();
        const char c = end ? '\0' : s[i];
        if (end || is_slash(c) || c == '?' || c == '#') {
            const bool separator = !end && is_slash(c);
            if (double_dot(buffer)) {
                if (!url.path.empty()) url.path.pop_back();
                if (!separator) url.path.emplace_back();
            } else if (single_dot(buffer)) {
                if (!separator) url.path.emplace_back();
            } else {
                url.path.push_back(buffer);
            }
            buffer.clear();
            if (end || c == '#') return;
            if (c == '?') {
                // The query stops at '#'. A bare "?" still sets an empty query, so href keeps the
                // '?'.
                std::string_view q = s.substr(i + 1);
                q = q.substr(0, q.find('#'));
                url.query.emplace();
                encode_into(*url.query, q, in_special_query_set);
                return;
            }
            continue;
        }
        encode_into(buffer, s.substr(i, 1), in_path_set);
    }
}

// `s` follows the slashes of a special address: authority, then path and query.
Result<Url> parse_authority_and_rest(std::string scheme, std::string_view s) {
    // The authority ends at the first '/', '\\', '?' or '#'. The last '@' separates the userinfo,
    // so an '@' inside a password stays there, encoded, and the first ':' in the userinfo starts
    // the password.
    Url url;
    url.scheme = std::move(scheme);
    url.special = true;
    const auto end = s.find_first_of("/\\?#");
    const std::string_view authority = s.substr(0, end);
    const std::string_view rest = end == std::string_view::npos ? std::string_view{} : s.substr(end);
    std::string_view hostport = authority;
    if (const auto at = authority.rfind('@'); at != std::string_view::npos) {
        const std::string_view userinfo = authority.substr(0, at);
        const auto colon = userinfo.find(':');
        encode_into(url.username, userinfo.substr(0, colon), in_userinfo_set);
        if (colon != std::string_view::npos) encode_into(url.password, userinfo.substr(colon + 1), in_userinfo_set);
        hostport = authority.substr(at + 1);
        if (hostport.empty()) return fail(kEmptyHost);
    }
    const HostPort split = split_host_port(hostport);
    if (split.host.empty()) return fail(kEmptyHost);
    auto host = parse_host(split.host, true);
    if (!host) return host.error();
    url.host = std::move(*host);
    auto port = parse_port(split.port);
    if (!port) return port.error();
    if (*port && **port != default_port(url.scheme)) url.port = *port;
    parse_path_and_query(!rest.empty() && is_slash(rest.front()) ? rest.substr(1) : rest, url);
    return url;
}

std::string_view skip_slashes(std::string_view s) {
    while (!s.empty() && is_slash(s.front())) s.remove_prefix(1);
    return s;
}

// A reference without a scheme, or with the base's own special scheme.
Result<Url> parse_relative(std::string_view s, const Url& base) {
    if (!s.empty() && is_slash(s.front())) {
        if (s.size() >= 2 && is_slash(s[1])) return parse_authority_and_rest(base.scheme, skip_slashes(s));
        Url url = base;
        url.path.clear();
        url.query.reset();
        parse_path_and_query(s.substr(1), url);
        return url;
    }
    Url url = base;
    if (s.empty() || s.front() == '#') return url;
    if (s.front() == '?') {
        std::string_view q = s.substr(1);
        q = q.substr(0, q.find('#'));
        url.query.emplace();
        encode_into(*url.query, q, in_special_query_set);
        return url;
    }
    url.query.reset();
    if (!url.path.empty()) url.path.pop_back();
    parse_path_and_query(s, url);
    return url;
}

Result<Url> parse_file(std::string_view rest) {
    Url url;
    url.scheme = "file";
    url.special = true;
    if (rest.size() >= 2 && is_slash(rest[0]) && is_slash(rest[1])) {
        rest.remove_prefix(2);
        const auto end = rest.find_first_of("/\\?#");
        const std::string_view host = rest.substr(0, end);
        if (!host.empty()) {
            auto parsed = parse_host(host, true);
            if (!parsed) return parsed.error();
            // Compared once parsed: "LOCALHOST" and "%6Cocalhost" name the local machine too.
            if (*parsed != "localhost") url.host = std::move(*parsed);
        }
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end);
    }
    parse_path_and_query(!rest.empty() && is_slash(rest.front()) ? rest.substr(1) : rest, url);
    return url;
}

// The href of a non-special address is its scheme plus opaque, which is everything after the colon
// up to '#', C0-encoded. The authority is only checked here, and the port is parsed only to reject
// bad digits.
Result<Url> parse_non_special(std::string scheme, std::string_view rest) {
    Url url;
    url.scheme = std::move(scheme);
    if (rest.starts_with("//")) {
        const std::string_view after = rest.substr(2);
        const std::string_view authority = after.substr(0, after.find_first_of("/?#"));
        std::string_view hostport = authority;
        if (const auto at = authority.rfind('@'); at != std::string_view::npos) {
            hostport = authority.substr(at + 1);
            if (hostport.empty()) return fail(kEmptyHost);
        }
        const HostPort split = split_host_port(hostport);
        if (!split.host.empty()) {
            auto host = parse_host(split.host, false);
            if (!host) return host.error();
            url.host = std::move(*host);
        } else if (split.port.data() != nullptr || authority.find('@') != std::string_view::npos) {
            return fail(kEmptyHost);
        }
        if (auto port = parse_port(split.port); !port) return port.error();
    }
    encode_into(url.opaque, rest.substr(0, rest.find('#')), in_c0_set);
    return url;
}

}  // namespace

// Appended piece by piece: GCC 12 at -O2 warns (-Wrestrict) on "x" + std::string temporaries.
std::string Url::href() const {
    // A non-special Url gives scheme, ':' and opaque. A special one gives "//", the userinfo when
    // either part is set, the host, an explicit port, each segment after '/' and the query after
    // '?'.
    std::string out = scheme;
    out.push_back(':');
    if (!special) return out.append(opaque);
    out.append("//");
    if (!username.empty() || !password.empty()) {
        out.append(username);
        if (!password.empty()) out.append(":").append(password);
        out.push_back('@');
    }
    out.append(host);
    if (port) out.append(":").append(std::to_string(*port));
    for (const auto& segment : path) out.append("/").append(segment);
    if (query) out.append("?").append(*query);
    return out;
}

Result<Url> parse_url(std::string_view raw, const Url* base) {
    // Leading and trailing C0 controls and spaces go, then every tab and newline.
    while (!raw.empty() && static_cast<unsigned char>(raw.front()) <= 0x20) raw.remove_prefix(1);
    while (!raw.empty() && static_cast<unsigned char>(raw.back()) <= 0x20) raw.remove_suffix(1);
    std::string input;
    input.reserve(raw.size());
    for (const char c : raw) {
        if (c != '\t' && c != '\n' && c != '\r') input.push_back(c);
    }
    const std::string_view s = input;

    // A scheme is a letter followed by letters, digits, '+', '-' or '.', then a colon; so
    // "localhost:8080" reads as the scheme "localhost", and input without such a prefix is
    // relative.
    std::size_t colon = std::string_view::npos;
    if (!s.empty() && is_alpha(s.front())) {
        std::size_t i = 1;
        while (i < s.size() && (is_alpha(s[i]) || is_digit(s[i]) || s[i] == '+' || s[i] == '-' || s[i] == '.')) ++i;
        if (i < s.size() && s[i] == ':') colon = i;
    }
    if (colon == std::string_view::npos) {
        // Only a special base can take a relative reference.
        if (base == nullptr || !base->special) return fail(kNoBase);
        return parse_relative(s, *base);
    }
    std::string scheme = ascii_lower(s.substr(0, colon));
    const std::string_view rest = s.substr(colon + 1);
    if (!is_special_scheme(scheme)) return parse_non_special(std::move(scheme), rest);
    if (scheme == "file") return parse_file(rest);
    // A special scheme equal to the base's resolves relatively, so "https:foo" becomes a path
    // under the base. Another special scheme takes an authority after any slashes, so
    // "http:example.com" has host example.com.
    if (base != nullptr && base->scheme == scheme) return parse_relative(rest, *base);
    return parse_authority_and_rest(std::move(scheme), skip_slashes(rest));
}

// A blob address takes the origin of an http or https address inside it. File, other non-special
// schemes and schemes without a default port get the default Origin.
Origin origin_of(const Url& url) {
    if (url.scheme == "blob" && !url.special) {
        // A blob address carries the origin of the address inside it.
        auto inner = parse_url(std::string_view(url.opaque).substr(0, url.opaque.find('?')), nullptr);
        if (inner && (inner->scheme == "http" || inner->scheme == "https")) return origin_of(*inner);
        return {};
    }
    const auto port = default_port(url.scheme);
    if (!url.special || !port) return {};  // file and non-special schemes: opaque
    // When the port was dropped as the default, the default is filled back in, so both spellings
    // compare equal.
    return Origin{false, url.scheme, url.host, url.port.value_or(*port)};
}

bool same_origin(const Url& a, const Url& b) {
    const Origin x = origin_of(a);
    const Origin y = origin_of(b);
    // An opaque origin on either side never matches, not even itself.
    return !x.opaque && !y.opaque && x == y;
}

Result<Url> parse_base_origin(std::string_view base_url) {
    auto base = parse_url(base_url, nullptr);
    if (!base) return base;
    const bool root = base->path.empty() || (base->path.size() == 1 && base->path[0].empty());
    if (base->scheme != "https" || !base->username.empty() || !base->password.empty() || !root || base->query) {
        return fail("VELM_BASE_URL is not an https origin");
    }
    base->path = {""};
    return base;
}

// An absolute route parses without the base, so it can name any origin; same_origin decides that
// separately.
Result<Url> resolve_route(std::string_view ruta, const Url& base) { return parse_url(ruta, &base); }

// The href is parsed again by curl, allowing schemes curl does not support. curl's lower-cased
// host must equal url.host, and curl's port string must equal the explicit port. A default port is
// absent from href, and curl then reports no port, so both sides are empty.
Result<void> confirm_with_curl(const Url& url) {
    CurlUrl u(curl_url());
    if (!u) return fail("out of memory");
    const std::string href = url.href();
    if (const CURLUcode rc = curl_url_set(u.get(), CURLUPART_URL, href.c_str(), CURLU_NON_SUPPORT_SCHEME);
        rc != CURLUE_OK) {
        return fail(curl_url_strerror(rc));
    }
    char* host = nullptr;
    char* port = nullptr;
    const CURLUcode host_rc = curl_url_get(u.get(), CURLUPART_HOST, &host, 0);
    // unique_ptr calls curl_free only on a non-null string, so a failed get leaves nothing to
    // free.
    const CurlString host_owner(host);
    const CURLUcode port_rc = curl_url_get(u.get(), CURLUPART_PORT, &port, 0);
    const CurlString port_owner(port);
    const std::string expected_port = url.port ? std::to_string(*url.port) : std::string();
    const std::string curl_port = port_rc == CURLUE_OK && port != nullptr ? port : "";
    if (host_rc != CURLUE_OK || host == nullptr || ascii_lower(host) != url.host || curl_port != expected_port) {
        // The message is empty: the caller reports the refusal as another origin.
        return make_error(ErrorCode::refused, "");  // read as another origin: refused as such
    }
    return {};
}

}  // namespace morquil::velm
