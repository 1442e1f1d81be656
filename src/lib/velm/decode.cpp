/*
 * Turns response bytes into UTF-8 text. decode_body looks for a byte-order mark and hands the rest
 * to the UTF-8 or UTF-16 decoder; without one, every byte is read as windows-1252. Every decoder
 * writes through append_utf8, and malformed input becomes U+FFFD instead of an error. utf8_scan is
 * a single state machine shared by decode_utf8 and is_valid_utf8. It reports each code point with
 * a validity flag to a sink, so one walk can either rebuild the text or only check it.
 */
#include "velm/decode.hpp"

#include <array>
#include <cstdint>

namespace morquil::velm {
namespace {

// 0x80..0x9F of windows-1252 per the Encoding Standard; 81, 8D, 8F, 90 and 9D map to the C1
// controls of the same value (iconv's CP1252 leaves those five undefined).
constexpr std::array<char16_t, 32> kHigh1252 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

constexpr char32_t kReplacement = 0xFFFD;

// Encodes one code point in 1 to 4 bytes, chosen by range; for example 0x20AC gives E2 82 AC.
// Nothing is checked here, so callers pass only scalar values.
void append_utf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// The Encoding Standard's UTF-8 decoder: each maximal invalid subpart becomes one U+FFFD.
template <typename Sink>
void utf8_scan(std::string_view bytes, Sink&& sink) {
    // cp accumulates the payload bits, needed and seen count the continuation bytes, and lower and
    // upper bound the next continuation byte.
    char32_t cp = 0;
    int needed = 0;
    int seen = 0;
    unsigned lower = 0x80;
    unsigned upper = 0xBF;
    for (std::size_t i = 0; i < bytes.size();) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (needed == 0) {
            ++i;
            if (b < 0x80) {
                sink(static_cast<char32_t>(b), true);
            } else if (b >= 0xC2 && b <= 0xDF) {
                needed = 1;
                cp = b & 0x1Fu;
            } else if (b >= 0xE0 && b <= 0xEF) {
                // Only the first continuation byte gets a narrowed range: after E0 it must be
                // A0..BF, which excludes overlong forms, and after ED it must be 80..9F, which
                // excludes surrogates.
                if (b == 0xE0) lower = 0xA0;
                if (b == 0xED) upper = 0x9F;
                needed = 2;
                cp = b & 0x0Fu;
            } else if (b >= 0xF0 && b <= 0xF4) {
                // F0 requires 90 or more, which excludes overlong 4-byte forms, and F4 caps the
                // next byte at 8F, so nothing above U+10FFFF is decoded.
                if (b == 0xF0) lower = 0x90;
                if (b == 0xF4) upper = 0x8F;
                needed = 3;
                cp = b & 0x07u;
            } else {
                // C0, C1, F5..FF and stray continuation bytes 80..BF each yield one U+FFFD.
                sink(kReplacement, false);
            }
            continue;
        }
        // For example, E2 41 yields U+FFFD and then 'A', because i is not advanced.
        if (b < lower || b > upper) {
            // The offending byte starts over; it is not consumed here.
            cp = 0;
            needed = seen = 0;
            lower = 0x80;
            upper = 0xBF;
            sink(kReplacement, false);
            continue;
        }
        ++i;
        // The bounds return to 80..BF after the first continuation byte, since only that byte is
        // narrowed.
        lower = 0x80;
        upper = 0xBF;
        cp = (cp << 6) | (b & 0x3Fu);
        if (++seen == needed) {
            sink(cp, true);
            cp = 0;
            needed = seen = 0;
        }
    }
    // A sequence cut off at the end, such as a trailing E2 82, yields one U+FFFD.
    if (needed != 0) sink(kReplacement, false);
}

}  // namespace

// ASCII is copied as is and 80..9F come from the table. A0..FF equal their code points, so 0xE9
// becomes U+00E9, written as C3 A9.
std::string decode_windows_1252(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 4);
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80) {
            out.push_back(c);
        } else if (b < 0xA0) {
            append_utf8(out, kHigh1252[b - 0x80u]);
        } else {
            append_utf8(out, b);
        }
    }
    return out;
}

std::string decode_utf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    utf8_scan(bytes, [&out](char32_t cp, bool) { append_utf8(out, cp); });
    return out;
}

bool is_valid_utf8(std::string_view bytes) noexcept {
    bool ok = true;
    // A literal U+FFFD in valid input is reported as valid, so only replacements for malformed
    // bytes make the result false.
    utf8_scan(bytes, [&ok](char32_t, bool valid) { ok = ok && valid; });
    return ok;
}

// Units are read two bytes at a time, and a lead surrogate waits for the next unit. For example,
// D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
std::string decode_utf16(std::string_view bytes, bool big_endian) {
    std::string out;
    out.reserve(bytes.size());
    char16_t lead = 0;  // a pending lead surrogate
    const std::size_t units = bytes.size() / 2;
    for (std::size_t i = 0; i < units; ++i) {
        const auto b0 = static_cast<unsigned char>(bytes[2 * i]);
        const auto b1 = static_cast<unsigned char>(bytes[2 * i + 1]);
        const auto unit = static_cast<char16_t>(big_endian ? (b0 << 8) | b1 : (b1 << 8) | b0);
        if (lead != 0) {
            if (unit >= 0xDC00 && unit <= 0xDFFF) {
                append_utf8(out, 0x10000 + ((static_cast<char32_t>(lead) - 0xD800) << 10) + (unit - 0xDC00u));
                lead = 0;
                continue;
            }
            // The unpaired lead becomes U+FFFD; the current unit then falls through and is handled
            // as a fresh unit below.
            append_utf8(out, kReplacement);
            lead = 0;
        }
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            lead = unit;
        } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
            append_utf8(out, kReplacement);
        } else {
            append_utf8(out, unit);
        }
    }
    // A dangling lead surrogate and an odd trailing byte together still produce only one U+FFFD.
    if (lead != 0 || bytes.size() % 2 != 0) append_utf8(out, kReplacement);
    return out;
}

std::string decode_body(std::string_view bytes) {
    // The mark itself is dropped. EF BB BF is tested first, FF FE means little-endian and FE FF
    // big-endian; unmarked UTF-8 is read as windows-1252.
    if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF") return decode_utf8(bytes.substr(3));
    if (bytes.size() >= 2 && bytes.substr(0, 2) == "\xFF\xFE") return decode_utf16(bytes.substr(2), false);
    if (bytes.size() >= 2 && bytes.substr(0, 2) == "\xFE\xFF") return decode_utf16(bytes.substr(2), true);
    return decode_windows_1252(bytes);
}

}  // namespace morquil::velm
