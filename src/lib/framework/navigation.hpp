#pragma once

// What the window does with a navigation the page starts: mail and phone links go to the desktop's
// own handler, and nothing but a web address replaces the page (a dropped file, for instance).

#include <string_view>

namespace morquil::framework {

enum class NavigationRule { allow, open_outside, ignore };

NavigationRule navigation_rule(std::string_view uri);

}  // namespace morquil::framework
