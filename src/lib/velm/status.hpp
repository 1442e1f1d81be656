#pragma once
// Standard reason phrases of HTTP status codes, for the command's status message.

#include <string_view>

namespace morquil::velm {

inline constexpr std::string_view kUnknownStatus = "<unknown status code>";

// The code's standard reason phrase, or "<unknown status code>".
std::string_view reason_phrase(long code) noexcept;

}  // namespace morquil::velm
