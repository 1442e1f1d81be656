// Any route the page may send: the parser must not fail badly, what it accepts must serialize to
// an address that parses back to itself, and what passes the origin check must be what curl reads.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "velm/route.hpp"

namespace {

using morquil::velm::Url;

const Url& base() {
    static const Url url = *morquil::velm::parse_base_origin("https://portal-velm.invalid");
    return url;
}

const Url& page() {
    static const Url url = *morquil::velm::parse_url("https://portal-velm.invalid/formacion/jsp/listado.jsp?x=1", nullptr);
    return url;
}

void check(bool condition) {
    if (!condition) std::abort();
}

void exercise(std::string_view input, const Url& against) {
    const auto url = morquil::velm::parse_url(input, &against);
    if (!url) return;
    static_cast<void>(morquil::velm::origin_of(*url));
    if (!url->special) return;  // refused by origin, never requested
    const std::string href = url->href();
    const auto again = morquil::velm::parse_url(href, nullptr);
    check(again.has_value());
    check(again->href() == href);
    check(morquil::velm::same_origin(*url, base()) == morquil::velm::same_origin(*again, base()));
    if (morquil::velm::same_origin(*url, base())) {
        check(url->host == "portal-velm.invalid" && !url->port);
        check(morquil::velm::confirm_with_curl(*url).has_value());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    exercise(input, base());
    exercise(input, page());
    return 0;
}
