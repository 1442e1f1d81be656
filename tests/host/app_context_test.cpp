/*
 * Checks the application context built from an empty page-asset store: its configuration values,
 * the version parser, the command allow table and how the ACL judges a call by facility, command,
 * page locality and window label.
 */
#include <gtest/gtest.h>

#include <set>

#include "config/app_context.hpp"

using namespace morquil;
using config::build_app_context;

namespace {
// Every test builds its own context from an empty asset store; a failed build is recorded as a
// test failure.
config::AppContext context() {
    auto built = build_app_context(assets::PageAssetStore(std::span<const assets::AssetEntry>{}));
    EXPECT_TRUE(built);
    return std::move(built).value();
}
// A call from a local page in the window labelled main, the only origin the table's rules allow.
const framework::CallOrigin kMainPage{true, "main"};
}  // namespace

TEST(AppContext, ConfigurationValues) {
    const auto ctx = context();
    EXPECT_EQ(ctx.config.product_name, "Morquil");
    EXPECT_EQ(ctx.config.version, "2.0.0");
    EXPECT_EQ(ctx.config.identifier, "com.brelwyn.morquil");
    EXPECT_EQ(ctx.package.name, "Morquil");
    EXPECT_EQ(ctx.package.version, (config::SemVer{2, 0, 0}));
    ASSERT_EQ(ctx.config.windows.size(), 1u);
    const auto& w = ctx.main_window();
    EXPECT_EQ(w.label, "main");
    EXPECT_EQ(w.title, "Morquil");
    EXPECT_EQ(w.page, "app.html");
    EXPECT_DOUBLE_EQ(w.width, 1200.0);
    EXPECT_DOUBLE_EQ(w.height, 800.0);
    EXPECT_TRUE(w.resizable && w.visible && w.focus && w.closable && w.decorations);
    EXPECT_FALSE(w.zoom_hotkeys || w.incognito || w.fullscreen || w.maximized || w.center || w.use_https_scheme);
    EXPECT_FALSE(ctx.config.security.csp.has_value());
    EXPECT_FALSE(ctx.config.security.freeze_prototype);
    EXPECT_EQ(ctx.config.bundle_icons,
              (std::vector<std::string>{"icons/32x32.png", "icons/128x128.png", "icons/128x128@2x.png",
                                        "icons/icon.icns", "icons/icon.ico"}));
    EXPECT_EQ(ctx.default_window_icon.width, 32u);
    EXPECT_EQ(ctx.default_window_icon.height, 32u);
    // The default icon is 32 by 32 pixels of four bytes each: 32 × 32 × 4 = 4096.
    EXPECT_EQ(ctx.default_window_icon.rgba.size(), 4096u);
}

TEST(AppContext, SemVerParsing) {
    EXPECT_EQ(config::parse_semver("2.0.0"), (config::SemVer{2, 0, 0}));
    EXPECT_EQ(config::parse_semver("10.20.30"), (config::SemVer{10, 20, 30}));
    // Each is refused: too few or too many parts, an empty part, a leading zero, letters, a
    // negative, a trailing dash.
    for (const char* bad : {"", "2", "2.0", "2.0.", "02.0.0", "2.0.0.0", "a.b.c", "2.-1.0", "2.0.0-"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(config::parse_semver(bad).has_value());
    }
}

TEST(AppContext, AllowedTableHas104KeysWithOneMainRuleEach) {
    const auto ctx = context();
    const auto& allowed = ctx.acl.allowed();
    EXPECT_EQ(allowed.size(), 104u);
    // 104 distinct entries in the key list means the list holds no duplicates.
    std::set<std::string> distinct(config::allowed_command_keys().begin(), config::allowed_command_keys().end());
    EXPECT_EQ(distinct.size(), 104u);
    std::map<std::string, int> per_facility;
    for (const auto& [key, rules] : allowed) {
        SCOPED_TRACE(key);
        ASSERT_EQ(rules.size(), 1u);
        EXPECT_TRUE(rules[0].local_only);
        EXPECT_EQ(rules[0].window_pattern, "main");
        ASSERT_TRUE(key.starts_with("plugin:"));
        // "plugin:" is seven characters, so for plugin:window|title the facility runs from 7 to
        // the bar at 13, and substr(7, 6) gives window.
        ++per_facility[key.substr(7, key.find('|') - 7)];
    }
    // The counts add up to the table's size: 8+4+5+22+8+1+12+4+28+3+9 = 104.
    EXPECT_EQ(per_facility, (std::map<std::string, int>{{"app", 8},  {"event", 4},   {"image", 5},  {"menu", 22},
                                                         {"path", 8}, {"resources", 1}, {"tray", 12}, {"webview", 4},
                                                         {"window", 28}, {"dialog", 3}, {"fs", 9}}));
    ASSERT_EQ(ctx.acl.global_scopes().size(), 1u);
    const auto* fs = ctx.acl.global_scope("fs");
    ASSERT_NE(fs, nullptr);
    // The fs scope exists but allows and denies nothing.
    EXPECT_TRUE(fs->allow.empty());
    EXPECT_TRUE(fs->deny.empty());
}

TEST(AppContext, AclJudgement) {
    const auto ctx = context();
    struct Row {
        const char* facility;
        const char* command;
        framework::CallOrigin origin;
        bool allowed;
    };
    // Window labels must match main exactly: mai and main2 are refused, so the pattern is neither
    // a prefix nor a substring test, and a page in main that is not local is refused too.
    // fs|read_text_file passes the ACL here; only the empty scope stops it later.
    const Row rows[] = {
        {"dialog", "message", kMainPage, true},
        {"app", "name", kMainPage, true},
        {"window", "title", kMainPage, true},
        {"fs", "read_text_file", kMainPage, true},
        // changing the window, writing files, other dialogs: absent from the table
        {"window", "close", kMainPage, false},
        {"window", "set_title", kMainPage, false},
        {"window", "set_size", kMainPage, false},
        {"window", "start_dragging", kMainPage, false},
        {"fs", "write_text_file", kMainPage, false},
        {"fs", "remove", kMainPage, false},
        {"dialog", "ask", kMainPage, false},
        {"shell", "open", kMainPage, false},
        // the rule: a local page in the window "main"
        {"dialog", "message", framework::CallOrigin{false, "main"}, false},
        {"dialog", "message", framework::CallOrigin{true, "other"}, false},
        {"dialog", "message", framework::CallOrigin{true, "mai"}, false},
        {"dialog", "message", framework::CallOrigin{true, "main2"}, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.facility) + "|" + row.command + " from " + row.origin.window_label);
        EXPECT_EQ(ctx.acl.is_allowed(row.facility, row.command, row.origin), row.allowed);
    }
}
