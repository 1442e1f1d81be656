/*
 * Builds the compiled-in application context: a configuration with one main window, package
 * information from the parsed version string, the window icon, an access-control table and the
 * page's assets. Every allowed command key is granted to the main window's label only, and only
 * for calls from a locally served page. The built-in constants are checked first, so a malformed
 * version or an icon of the wrong size makes build_app_context return an error instead of a
 * context.
 */
#include "config/app_context.hpp"

#include <array>
#include <charconv>

// The window icon's raw pixels, generated from icons/32x32.rgba.
extern const std::span<const std::uint8_t> morquil_window_icon_rgba;

namespace morquil::config {

namespace {

constexpr std::string_view kProductName = "Morquil";
constexpr std::string_view kVersion = "2.0.0";
constexpr std::string_view kIdentifier = "com.brelwyn.morquil";
// This label is both the main window's name and the window pattern of every access rule, so
// renaming it changes which window may call anything.
constexpr std::string_view kMainLabel = "main";

// The resolved permission sets: the core defaults of nine facilities, the dialog defaults, and the
// file-system sets for the application's own folders (two scope keys that no call can match).
constexpr std::array<std::string_view, 104> kAllowedKeys = {
    // app (8)
    "plugin:app|bundle_type", "plugin:app|identifier", "plugin:app|name", "plugin:app|register_listener",
    "plugin:app|remove_listener", "plugin:app|supports_multiple_windows", "plugin:app|framework_version",
    "plugin:app|version",
    // event (4)
    "plugin:event|emit", "plugin:event|emit_to", "plugin:event|listen", "plugin:event|unlisten",
    // image (5)
    "plugin:image|from_bytes", "plugin:image|from_path", "plugin:image|new", "plugin:image|rgba", "plugin:image|size",
    // menu (22)
    "plugin:menu|append", "plugin:menu|create_default", "plugin:menu|get", "plugin:menu|insert",
    "plugin:menu|is_checked", "plugin:menu|is_enabled", "plugin:menu|items", "plugin:menu|new", "plugin:menu|popup",
    "plugin:menu|prepend", "plugin:menu|remove", "plugin:menu|remove_at", "plugin:menu|set_accelerator",
    "plugin:menu|set_as_app_menu", "plugin:menu|set_as_help_menu_for_nsapp", "plugin:menu|set_as_window_menu",
    "plugin:menu|set_as_windows_menu_for_nsapp", "plugin:menu|set_checked", "plugin:menu|set_enabled",
    "plugin:menu|set_icon", "plugin:menu|set_text", "plugin:menu|text",
    // path (8)
    "plugin:path|basename", "plugin:path|dirname", "plugin:path|extname", "plugin:path|is_absolute",
    "plugin:path|join", "plugin:path|normalize", "plugin:path|resolve", "plugin:path|resolve_directory",
    // resources (1)
    "plugin:resources|close",
    // tray (12)
    "plugin:tray|get_by_id", "plugin:tray|new", "plugin:tray|remove_by_id", "plugin:tray|set_icon",
    "plugin:tray|set_icon_as_template", "plugin:tray|set_icon_with_as_template", "plugin:tray|set_menu",
    "plugin:tray|set_show_menu_on_left_click", "plugin:tray|set_temp_dir_path", "plugin:tray|set_title",
    "plugin:tray|set_tooltip", "plugin:tray|set_visible",
    // webview (4)
    "plugin:webview|get_all_webviews", "plugin:webview|internal_toggle_devtools", "plugin:webview|webview_position",
    "plugin:webview|webview_size",
    // window (28): queries, plus the maximise toggle of the drag region
    "plugin:window|activity_name", "plugin:window|available_monitors", "plugin:window|current_monitor",
    "plugin:window|cursor_position", "plugin:window|get_all_windows", "plugin:window|inner_position",
    "plugin:window|inner_size", "plugin:window|internal_toggle_maximize", "plugin:window|is_always_on_top",
    "plugin:window|is_closable", "plugin:window|is_decorated", "plugin:window|is_enabled", "plugin:window|is_focused",
    "plugin:window|is_fullscreen", "plugin:window|is_maximizable", "plugin:window|is_maximized",
    "plugin:window|is_minimizable", "plugin:window|is_minimized", "plugin:window|is_resizable",
    "plugin:window|is_visible", "plugin:window|monitor_from_point", "plugin:window|outer_position",
    "plugin:window|outer_size", "plugin:window|primary_monitor", "plugin:window|scale_factor",
    "plugin:window|scene_identifier", "plugin:window|theme", "plugin:window|title",
    // dialog defaults (3)
    "plugin:dialog|message", "plugin:dialog|open", "plugin:dialog|save",
    // fs: create the application's folders (2)
    "plugin:fs|mkdir", "plugin:fs|scope-app-index",
    // fs: read the application's folders recursively (7)
    "plugin:fs|read_dir", "plugin:fs|read_file", "plugin:fs|read_text_file", "plugin:fs|read_text_file_lines",
    "plugin:fs|read_text_file_lines_next", "plugin:fs|exists", "plugin:fs|scope-app-recursive",
};

// Digits only, with no leading zero except "0" itself: "0" and "10" pass, while "", "01" and "1x"
// fail. A value beyond 64 bits makes from_chars report out of range, so it fails too.
bool parse_number(std::string_view part, std::uint64_t& out) {
    if (part.empty() || (part.size() > 1 && part.front() == '0')) return false;
    const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), out);
    return ec == std::errc{} && end == part.data() + part.size();
}

}  // namespace

std::optional<SemVer> parse_semver(std::string_view text) {
    SemVer v;
    const auto first = text.find('.');
    if (first == std::string_view::npos) return std::nullopt;
    const auto second = text.find('.', first + 1);
    if (second == std::string_view::npos) return std::nullopt;
    if (!parse_number(text.substr(0, first), v.major) ||
        !parse_number(text.substr(first + 1, second - first - 1), v.minor) ||
        !parse_number(text.substr(second + 1), v.patch)) {
        return std::nullopt;
    }
    return v;
}

// The span refers to the static table, so it stays valid for the whole run.
std::span<const std::string_view> allowed_command_keys() { return kAllowedKeys; }

Result<AppContext> build_app_context(assets::PageAssetStore assets) {
    Config config;
    config.product_name = kProductName;
    config.version = kVersion;
    config.identifier = kIdentifier;
    WindowConfig main;
    main.label = kMainLabel;
    main.page = "app.html";
    main.title = "Morquil";
    main.width = 1200.0;
    main.height = 800.0;
    config.windows.push_back(std::move(main));
    config.bundle_icons = {"icons/32x32.png", "icons/128x128.png", "icons/128x128@2x.png", "icons/icon.icns",
                           "icons/icon.ico"};

    // The version string is parsed here, so a malformed constant fails the context instead of
    // reaching PackageInfo.
    const auto version = parse_semver(kVersion);
    if (!version) return make_error(ErrorCode::internal, "invalid built-in version: " + std::string(kVersion));

    framework::AccessControl acl;
    // Each of the 104 keys (the group counts in the table sum to that size) gets one rule that
    // allows local pages in the main window only.
    for (const auto key : kAllowedKeys) acl.allow(std::string(key), framework::CommandRule{true, std::string(kMainLabel)});
    // The fs facility gets an empty global scope, with no allow or deny entries.
    acl.set_global_scope("fs", framework::Scope{});

    // 32 by 32 pixels at four bytes each makes 4096 bytes, the size the Icon below declares.
    if (morquil_window_icon_rgba.size() != 32u * 32u * 4u) {
        return make_error(ErrorCode::internal, "invalid built-in window icon");
    }

    return AppContext{std::move(config), PackageInfo{std::string(kProductName), *version},
                      Icon{morquil_window_icon_rgba, 32, 32}, std::move(acl), assets};
}

}  // namespace morquil::config
