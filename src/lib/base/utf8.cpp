/*
 * Rewrites a byte string as valid UTF-8, copying well-formed sequences and putting one replacement
 * sequence in place of each maximal invalid subpart.
 */
#include "base/utf8.hpp"

#include <cstdint>

namespace morquil::base {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

}  // namespace

std::string to_valid_utf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    std::size_t i = 0;
    const auto byte = [&](std::size_t at) { return static_cast<std::uint8_t>(bytes[at]); };
    while (i < bytes.size()) {
        const std::uint8_t b = byte(i);
        if (b < 0x80) {
            out += static_cast<char>(b);
            ++i;
            continue;
        }
        std::size_t need = 0;
        std::uint8_t lo = 0x80, hi = 0xBF;
        // The narrowed first-continuation bounds reject overlong forms after E0 and F0, surrogates
        // after ED and values above U+10FFFF after F4. Leads C0, C1, F5 and up, and stray
        // continuation bytes fall to the else branch.
        if (b >= 0xC2 && b <= 0xDF) {
            need = 1;
        } else if (b >= 0xE0 && b <= 0xEF) {
            need = 2;
            if (b == 0xE0) lo = 0xA0;
            if (b == 0xED) hi = 0x9F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            need = 3;
            if (b == 0xF0) lo = 0x90;
            if (b == 0xF4) hi = 0x8F;
        } else {
            out += kReplacement;
            ++i;
            continue;
        }
        // Maximal subpart: the bytes consumed so far are replaced by one U+FFFD.
        std::size_t j = i + 1;
        bool ok = true;
        for (std::size_t k = 0; k < need; ++k, ++j) {
            const std::uint8_t lower = k == 0 ? lo : std::uint8_t{0x80};
            const std::uint8_t upper = k == 0 ? hi : std::uint8_t{0xBF};
            // On failure j stays on the offending byte, so that byte is examined again as the next
            // lead: a three-byte lead, one valid continuation, then "A" yields one replacement
            // followed by "A".
            if (j >= bytes.size() || byte(j) < lower || byte(j) > upper) {
                ok = false;
                break;
            }
        }
        if (ok) {
            out.append(bytes.substr(i, j - i));
        } else {
            out += kReplacement;
        }
        i = j;
    }
    return out;
}

}  // namespace morquil::base
