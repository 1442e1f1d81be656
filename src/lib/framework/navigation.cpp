/*
 * Decides by a URI's scheme alone, compared in lower case: web schemes load in the window, mailto
 * and tel go outside, and anything else is ignored.
 */
#include "framework/navigation.hpp"

#include <array>
#include <cctype>
#include <string>

namespace morquil::framework {

NavigationRule navigation_rule(std::string_view uri) {
    const auto colon = uri.find(':');
    // A plain path such as "/home/x" has no scheme and is ignored.
    if (colon == std::string_view::npos) return NavigationRule::ignore;
    std::string scheme;
    for (const char c : uri.substr(0, colon)) scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    static constexpr std::array<std::string_view, 6> kWeb = {"morquil", "https", "http", "about", "blob", "data"};
    for (const auto s : kWeb) {
        if (scheme == s) return NavigationRule::allow;
    }
    if (scheme == "mailto" || scheme == "tel") return NavigationRule::open_outside;
    return NavigationRule::ignore;
}

}  // namespace morquil::framework
