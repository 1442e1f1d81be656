#pragma once
// Decoding of the portal's answers: a leading byte-order mark selects UTF-8 or UTF-16, anything
// else is windows-1252 as the Encoding Standard defines it. Declared charsets are ignored.

#include <string>
#include <string_view>

namespace morquil::velm {

// Returns UTF-8 text. Cannot fail: malformed UTF-8 or UTF-16 becomes U+FFFD.
std::string decode_body(std::string_view bytes);

std::string decode_windows_1252(std::string_view bytes);
std::string decode_utf8(std::string_view bytes);
std::string decode_utf16(std::string_view bytes, bool big_endian);
bool is_valid_utf8(std::string_view bytes) noexcept;

}  // namespace morquil::velm
