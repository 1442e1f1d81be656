#pragma once

// A plug-in facility: commands reached as "plugin:<name>|<command>" once the access check passed.

#include <memory>
#include <string>
#include <string_view>

#include "framework/acl.hpp"
#include "framework/dialogs.hpp"
#include "framework/invocation.hpp"

namespace morquil::framework {

struct AppInfo {
    std::string name;
    std::string version;
    std::string identifier;
};

// What a facility may use while answering a call; valid for the call only.
struct PluginEnv {
    const AppInfo& app;
    Dialogs* dialogs;          // may be null where no display exists (tests)
    const Scope* scope;        // the facility's global scope, if any
};

class Plugin {
public:
    virtual ~Plugin() = default;
    [[nodiscard]] virtual std::string_view name() const = 0;
    // Answers through inv.responder, now or later; a command it does not carry out answers an error.
    virtual void handle(std::string_view command, Invocation inv, const PluginEnv& env) = 0;
};

// The message for an allowed command that this host does not carry out.
std::string not_available_message(std::string_view facility, std::string_view command);

std::unique_ptr<Plugin> make_fs_plugin();
std::unique_ptr<Plugin> make_dialog_plugin();
// The core facilities (app, event, image, menu, path, resources, tray, webview, window).
std::unique_ptr<Plugin> make_core_plugin(std::string name);

}  // namespace morquil::framework
