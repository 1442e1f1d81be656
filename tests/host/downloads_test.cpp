#include <gtest/gtest.h>

#include <set>

#include "framework/downloads.hpp"

using namespace morquil::framework;

TEST(Downloads, SafeNames) {
    struct Row {
        const char* suggested;
        const char* name;
    };
    constexpr Row rows[] = {
        {"copia_morquil_2026-01-05.json", "copia_morquil_2026-01-05.json"},
        {"CV Ana Pérez.pdf", "CV Ana Pérez.pdf"},
        {"../../.bashrc", "bashrc"},
        {"/etc/passwd", "passwd"},
        {"..\\..\\win.ini", "win.ini"},
        {"a/b/c.txt", "c.txt"},
        {"..", "descarga"},
        {"", "descarga"},
        {"   ", "descarga"},
        {"name\n\twith\x01" "controls.txt", "namewithcontrols.txt"},
        {"trailing. ", "trailing"},
        {".hidden", "hidden"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.suggested);
        EXPECT_EQ(safe_download_name(row.suggested), row.name);
    }
}

TEST(Downloads, NeverOverwrites) {
    const std::filesystem::path folder = "/home/u/Descargas";
    std::set<std::filesystem::path> present = {folder / "copia.json", folder / "copia (1).json", folder / "README"};
    const auto exists = [&](const std::filesystem::path& p) { return present.contains(p); };
    EXPECT_EQ(unique_download_path(folder, "nueva.json", exists), folder / "nueva.json");
    EXPECT_EQ(unique_download_path(folder, "copia.json", exists), folder / "copia (2).json");
    EXPECT_EQ(unique_download_path(folder, "README", exists), folder / "README (1)");
    EXPECT_EQ(unique_download_path(folder, "archivo.tar.gz", exists), folder / "archivo.tar.gz");
}

#include "framework/navigation.hpp"

TEST(Navigation, OnlyWebAddressesReplaceThePage) {
    struct Row {
        const char* uri;
        NavigationRule rule;
    };
    constexpr Row rows[] = {
        {"morquil://localhost/app.html", NavigationRule::allow},
        {"https://correo.example/compose", NavigationRule::allow},
        {"about:blank", NavigationRule::allow},
        {"about:srcdoc", NavigationRule::allow},
        {"blob:morquil://localhost/1-2", NavigationRule::allow},
        {"mailto:centro@example.org", NavigationRule::open_outside},
        {"MAILTO:centro@example.org", NavigationRule::open_outside},
        {"tel:+34911234567", NavigationRule::open_outside},
        {"file:///home/u/copia.json", NavigationRule::ignore},
        {"ftp://x/y", NavigationRule::ignore},
        {"nonsense", NavigationRule::ignore},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.uri);
        EXPECT_EQ(navigation_rule(row.uri), row.rule);
    }
}
