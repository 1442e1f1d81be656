// Any body the portal may send decodes to valid UTF-8, and windows-1252 gives one character per byte.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "velm/decode.hpp"

namespace {

std::size_t code_points(std::string_view utf8) {
    std::size_t n = 0;
    for (const char c : utf8) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string text = morquil::velm::decode_body(bytes);
    if (!morquil::velm::is_valid_utf8(text)) std::abort();
    const std::string latin = morquil::velm::decode_windows_1252(bytes);
    if (code_points(latin) != size) std::abort();
    if (morquil::velm::decode_utf8(text) != text) std::abort();
    return 0;
}
