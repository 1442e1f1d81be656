#pragma once

// Percent-decoding of URL parts, shared by the page-file handler and the portal transport.

#include <string>
#include <string_view>

namespace morquil::base {

// The value of one hexadecimal digit (either case), or -1.
[[nodiscard]] int hex_digit_value(char c) noexcept;

// Replaces every "%" followed by two hexadecimal digits with that byte; anything else, a lone or
// malformed "%" included, stays as it is. The result may hold any byte, invalid UTF-8 too.
[[nodiscard]] std::string percent_decode(std::string_view text);

}  // namespace morquil::base
