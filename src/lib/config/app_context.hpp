#pragma once

// The compiled-in application context: configuration, package information, window icon,
// access-control tables and the page's files.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "assets/page_asset_store.hpp"
#include "framework/acl.hpp"

namespace morquil::config {

struct SemVer {
    std::uint64_t major = 0, minor = 0, patch = 0;
    friend bool operator==(const SemVer&, const SemVer&) = default;
};

// "MAJOR.MINOR.PATCH", digits only, no leading zeros.
std::optional<SemVer> parse_semver(std::string_view text);

struct WindowConfig {
    std::string label;
    std::string page;  // path under the page's origin
    std::string title;
    double width = 0, height = 0;  // inner size, logical pixels
    bool create = true, visible = true, focus = true, focusable = true;
    bool resizable = true, maximizable = true, minimizable = true, closable = true;
    bool decorations = true, shadow = true, drag_drop = true;
    bool center = false, maximized = false, fullscreen = false, transparent = false;
    bool always_on_top = false, always_on_bottom = false, skip_taskbar = false, content_protected = false;
    bool incognito = false;
    bool zoom_hotkeys = false;
    bool use_https_scheme = false;
};

struct BuildConfig {
    std::string frontend_dist = "../dist";
    std::string dev_url = "http://localhost:5173/app.html";  // development builds only; never contacted here
};

struct SecurityConfig {
    std::optional<std::string> csp;  // none: no policy is configured or added
    bool freeze_prototype = false;
    bool global_api_object = false;
};

struct Config {
    std::string product_name;
    std::string version;
    std::string identifier;
    std::vector<WindowConfig> windows;
    BuildConfig build;
    std::vector<std::string> bundle_icons;
    SecurityConfig security;
};

struct PackageInfo {
    std::string name;
    SemVer version;
};

struct Icon {
    std::span<const std::uint8_t> rgba;
    std::uint32_t width = 0, height = 0;
};

struct AppContext {
    Config config;
    PackageInfo package;
    Icon default_window_icon;
    framework::AccessControl acl;
    assets::PageAssetStore assets;

    [[nodiscard]] const WindowConfig& main_window() const { return config.windows.front(); }
};

// Every key the page's plug-in calls may use, in table order.
std::span<const std::string_view> allowed_command_keys();

// Takes over the asset store. Fails only on an invalid built-in value.
Result<AppContext> build_app_context(assets::PageAssetStore assets);

}  // namespace morquil::config
