/*
 * Tests how a proposed name for a printed file is reduced to a bare base name, and how that name
 * is read from the file_name member of a message.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/print_name.hpp"

using namespace morquil::framework;

TEST(PrintName, KeepsABaseNameAndNeverAPath) {
    struct Row {
        const char* name;
        std::string given;
        std::string proposed;
    };
    // Separators and control characters, NUL included, become '_'. Leading dots and blanks,
    // trailing dots and blanks and a .PDF ending are cut. Any invalid UTF-8 empties the whole
    // result, not just the bad bytes.
    const Row rows[] = {
        {"the page's own name", "Informe_EXP-2026-001", "Informe_EXP-2026-001"},
        {"letters outside ASCII", "Seguimiento_María_Núñez", "Seguimiento_María_Núñez"},
        {"a path upwards", "../../.config/autostart/x", "_.._.config_autostart_x"},
        {"an absolute path", "/etc/passwd", "_etc_passwd"},
        {"Windows separators", "a\\b", "a_b"},
        {"control characters", std::string("a\nb\tc\0d", 7), "a_b_c_d"},
        {"hidden file", "...bashrc", "bashrc"},
        {"its own extension", "Guia_rapida.PDF", "Guia_rapida"},
        {"trailing dots and blanks", "Diplomas. . ", "Diplomas"},
        {"nothing left", " ..", ""},
        {"not UTF-8", "Informe_\xff", ""},
        {"a cut UTF-8 character", "Informe_\xc3", ""},
        {"an encoded surrogate", "Informe_\xed\xa0\x80", ""},
        {"an overlong slash", "Informe_\xe0\x80\xaf", ""},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(safe_print_basename(r.given), r.proposed);
    }
}

TEST(PrintName, StopsAt120BytesOnAWholeCharacter) {
    std::string long_name;
    for (int i = 0; i < 100; ++i) long_name += "ñ";  // two bytes each
    // The input is 1 + 200 bytes. After the 'a', 59 two-byte characters fit for 119 bytes; a
    // sixtieth would reach 121, past the 120 limit, so it is dropped whole rather than split.
    const std::string proposed = safe_print_basename("a" + long_name);
    EXPECT_EQ(proposed.size(), 119u);
    EXPECT_EQ(proposed.substr(0, 3), "añ");
}

TEST(PrintName, ReadsTheMessageMember) {
    EXPECT_EQ(print_basename_from(R"({"width_mm":297,"height_mm":210,"margins_mm":[12,12,12,12],"file_name":"Informe_A"})"),
              "Informe_A");
    EXPECT_EQ(print_basename_from(R"({"file_name":"Guia_rapida"})"), "Guia_rapida");
    // A non-object, a numeric file_name or an object without the member each give an empty name.
    for (const char* text : {"", "null", R"({"file_name":7})", R"({"width_mm":297})", R"(["file_name"])"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(print_basename_from(text), "");
    }
}
