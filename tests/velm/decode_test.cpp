/*
 * Tests how response bodies become UTF-8 text. A byte order mark picks UTF-8, UTF-16LE or UTF-16BE
 * and is dropped; anything else is read as windows-1252. Malformed input turns into U+FFFD. Also
 * checks is_valid_utf8 and the HTTP reason phrase lookup.
 */
#include <gtest/gtest.h>

#include <string>

#include "velm/decode.hpp"
#include "velm/status.hpp"

namespace morquil::velm {
namespace {

using namespace std::string_literals;

TEST(Decode, ByteOrderMarksAndWindows1252) {
    // Only the full three-byte UTF-8 mark counts; its first two bytes alone decode as two
    // windows-1252 characters. UTF-8 without a mark is not sniffed, so a two-byte é becomes two
    // characters. The five bytes windows-1252 leaves undefined map to the C1 controls of the same
    // value.
    const struct {
        const char* name;
        std::string bytes;
        std::string text;  // UTF-8
    } rows[] = {
        {"empty", ""s, ""},
        {"EF BB alone is windows-1252", "\xEF\xBB"s, "\u00EF\u00BB"},
        {"UTF-8 mark", "\xEF\xBB\xBF\x41"s, "A"},
        {"UTF-8 mark alone", "\xEF\xBB\xBF"s, ""},
        {"UTF-16LE mark", "\xFF\xFE\x41\x00"s, "A"},
        {"UTF-16BE mark", "\xFE\xFF\x00\x41"s, "A"},
        {"FF alone", "\xFF"s, "\u00FF"},
        {"euro", "\x80"s, "\u20AC"},
        {"e acute", "\xE9"s, "\u00E9"},
        {"undefined bytes are C1 controls", "\x81\x8D\x8F\x90\x9D"s, "\u0081\u008D\u008F\u0090\u009D"},
        {"punctuation", "\x85\x91\x92\x93\x94\x96\x97\x99"s, "\u2026\u2018\u2019\u201C\u201D\u2013\u2014\u2122"},
        {"letters", "\x8A\x8C\x8E\x9A\x9C\x9E\x9F"s, "\u0160\u0152\u017D\u0161\u0153\u017E\u0178"},
        {"UTF-8 text without a mark stays windows-1252", "caf\xC3\xA9"s, "caf\u00C3\u00A9"},
        {"latin page", "Formaci\xF3n <b>A\xD1O</b>"s, "Formaci\u00F3n <b>A\u00D1O</b>"},
        {"NUL kept", "a\0b"s, "a\0b"s},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(decode_body(row.bytes), row.text);
    }
}

TEST(Decode, MalformedSequencesBecomeReplacementCharacters) {
    // In marked UTF-8, a byte that cannot start or continue a valid sequence gives its own U+FFFD.
    // So the overlong pair gives two, the encoded surrogate three and the value above U+10FFFF
    // four. A valid prefix cut short gives one for the whole prefix, and the byte after it is
    // still read. In UTF-16, a trail with no lead, a lead not followed by a trail, a lead at the
    // end and an odd last byte each give one U+FFFD. The unit after an unpaired lead is still
    // decoded.
    const struct {
        const char* name;
        std::string bytes;
        std::string text;
    } rows[] = {
        {"lone continuation", "\xEF\xBB\xBF\x80"s, "\uFFFD"},
        {"truncated at the end", "\xEF\xBB\xBF" "a\xE2\x82", "a\uFFFD"},
        {"truncated before ASCII", "\xEF\xBB\xBF\xE2\x82z"s, "\uFFFDz"},
        {"overlong", "\xEF\xBB\xBF\xC0\xAF"s, "\uFFFD\uFFFD"},
        {"surrogate in UTF-8", "\xEF\xBB\xBF\xED\xA0\x80"s, "\uFFFD\uFFFD\uFFFD"},
        {"above U+10FFFF", "\xEF\xBB\xBF\xF4\x90\x80\x80"s, "\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"four bytes", "\xEF\xBB\xBF\xF0\x9F\x98\x80"s, "\U0001F600"},
        {"UTF-16 pair", "\xFF\xFE\x3D\xD8\x00\xDE"s, "\U0001F600"},
        {"UTF-16 lone trail", "\xFF\xFE\x00\xDC\x41\x00"s, "\uFFFDA"},
        {"UTF-16 lead then letter", "\xFE\xFF\xD8\x3D\x00\x41"s, "\uFFFDA"},
        {"UTF-16 odd byte", "\xFF\xFE\x41\x00\x42"s, "A\uFFFD"},
        {"UTF-16 lead at the end", "\xFF\xFE\x3D\xD8"s, "\uFFFD"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(decode_body(row.bytes), row.text);
    }
    // A path that is valid UTF-8 passes; the same path with é as a single windows-1252 byte fails.
    EXPECT_TRUE(is_valid_utf8("/caf\xC3\xA9"));
    EXPECT_FALSE(is_valid_utf8("/caf\xE9"));
}

// For each of the 256 byte values, the windows-1252 result must be valid UTF-8 and must pass
// through decode_utf8 unchanged. Outside 0x80–0x9F it must also equal decode_utf16 of the bytes b
// then 0 with false, so with false the first byte is taken as the low one.
TEST(Decode, EveryWindows1252ByteGivesOneCharacter) {
    for (int b = 0; b < 256; ++b) {
        const std::string text = decode_windows_1252(std::string(1, static_cast<char>(b)));
        SCOPED_TRACE(b);
        EXPECT_TRUE(is_valid_utf8(text));
        EXPECT_EQ(decode_utf8(text), text);
        if (b < 0x80 || b >= 0xA0) {
            EXPECT_EQ(text, decode_utf16(std::string{static_cast<char>(b), '\0'}, false));
        }
    }
}

// Unknown codes, including 306 between known ones and 0, give the fixed placeholder phrase.
TEST(Status, ReasonPhrases) {
    const struct {
        long code;
        const char* phrase;
    } rows[] = {{200, "OK"},
                {302, "Found"},
                {307, "Temporary Redirect"},
                {404, "Not Found"},
                {408, "Request Timeout"},
                {418, "I'm a teapot"},
                {500, "Internal Server Error"},
                {503, "Service Unavailable"},
                {504, "Gateway Timeout"},
                {299, "<unknown status code>"},
                {306, "<unknown status code>"},
                {599, "<unknown status code>"},
                {0, "<unknown status code>"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.code);
        EXPECT_EQ(reason_phrase(row.code), row.phrase);
    }
}

}  // namespace
}  // namespace morquil::velm
