#pragma once

// UTF-8 checking, shared by the page-file handler and the print dialog's file names.

#include <string>
#include <string_view>

namespace morquil::base {

// Replaces every invalid UTF-8 sequence (overlong forms and surrogates included) by U+FFFD, each
// maximal invalid subpart by one; valid text comes back unchanged.
[[nodiscard]] std::string to_valid_utf8(std::string_view bytes);

}  // namespace morquil::base
