/*
 * Implements the plug-in facilities a page reaches. fs checks a path argument against the
 * facility's scope and then refuses, dialog shows a message box through the host's Dialogs and
 * resolves with the button pressed, and core answers a few queries for "app". Each answer goes
 * back through the invocation's responder, resolved or rejected with a message and an ErrorCode.
 */
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "framework/plugin.hpp"

namespace morquil::framework {

namespace {

// The version of this small application layer, answered to the framework-version query.
constexpr std::string_view kFrameworkVersion = "1.0.0";

std::string in_quotes(std::string_view text) { return "«" + std::string(text) + "»"; }

// Null unless args is an object whose key holds a string; the pointer points into args and lives
// only as long as it does.
const std::string* string_arg(const nlohmann::json& args, const char* key) {
    if (!args.is_object()) return nullptr;
    const auto it = args.find(key);
    return it != args.end() && it->is_string() ? it->get_ptr<const std::string*>() : nullptr;
}

// Matches whole path steps: root "/a" takes "/a" and "/a/b" but not "/ab"; a root ending in "/"
// takes anything after it.
bool within(std::string_view path, std::string_view root) {
    if (path.substr(0, root.size()) != root) return false;
    return path.size() == root.size() || root.ends_with('/') || path[root.size()] == '/';
}

bool in_scope(const Scope* scope, std::string_view path) {
    // No scope means no access, and any ".." rejects the path, even inside a name such as "a..b".
    if (!scope || path.find("..") != std::string_view::npos) return false;
    // Deny entries are checked first, so a denied subfolder of an allowed one stays out.
    for (const auto& deny : scope->deny) {
        if (within(path, deny)) return false;
    }
    for (const auto& allow : scope->allow) {
        if (within(path, allow)) return true;
    }
    return false;
}

class FsPlugin final : public Plugin {
public:
    std::string_view name() const override { return "fs"; }

    void handle(std::string_view command, Invocation inv, const PluginEnv& env) override {
        static constexpr std::array<std::string_view, 7> kPathCommands = {
            "read_dir", "read_file", "read_text_file", "read_text_file_lines", "exists", "mkdir", "stat"};
        bool takes_path = false;
        for (const auto c : kPathCommands) takes_path = takes_path || c == command;
        if (!takes_path) {
            inv.responder.reject(not_available_message(name(), command), ErrorCode::refused);
            return;
        }
        const std::string* path = string_arg(inv.args, "path");
        if (!path) {
            inv.responder.reject("La orden plugin:fs|" + std::string(command) + " necesita una ruta (path) de texto.",
                                 ErrorCode::invalid_argument);
            return;
        }
        // The order of checks decides the error the page sees: an unknown command is refused
        // before its arguments are read, and a missing path before the scope.
        if (!in_scope(env.scope, *path)) {
            inv.responder.reject("La ruta " + in_quotes(*path) + " está fuera del ámbito permitido.", ErrorCode::refused);
            return;
        }
        // No folder is in scope in this application, so nothing beyond the check is carried out.
        inv.responder.reject(not_available_message(name(), command), ErrorCode::refused);
    }
};

// A missing or unknown kind falls back to info; matching is exact, so "Warning" gives info.
MessageKind kind_from(const std::string* text) {
    if (text && *text == "warning") return MessageKind::warning;
    if (text && *text == "error") return MessageKind::error;
    return MessageKind::info;
}

MessageButtons buttons_from(const nlohmann::json& args) {
    const std::string* buttons = string_arg(args, "buttons");
    // Only the exact strings "OkCancel" and "YesNo" change the buttons; anything else, or none,
    // gives a single Ok.
    if (buttons && *buttons == "OkCancel") return MessageButtons::ok_cancel;
    if (buttons && *buttons == "YesNo") return MessageButtons::yes_no;
    return MessageButtons::ok;
}

class DialogPlugin final : public Plugin {
public:
    std::string_view name() const override { return "dialog"; }

    void handle(std::string_view command, Invocation inv, const PluginEnv& env) override {
        if (command != "message") {
            inv.responder.reject(not_available_message(name(), command), ErrorCode::refused);
            return;
        }
        const std::string* message = string_arg(inv.args, "message");
        if (!message) {
            inv.responder.reject("La orden plugin:dialog|message necesita un mensaje (message) de texto.",
                                 ErrorCode::invalid_argument);
            return;
        }
        // Checked after the arguments, so a bad call gets invalid_argument even without a display.
        if (!env.dialogs) {
            inv.responder.reject("No hay pantalla para mostrar el mensaje.", ErrorCode::internal);
            return;
        }
        MessageBox box;
        box.message = *message;
        if (const std::string* title = string_arg(inv.args, "title")) box.title = *title;
        box.kind = kind_from(string_arg(inv.args, "kind"));
        box.buttons = buttons_from(inv.args);
        // The responder is copied into the callback because inv ends when handle returns, while
        // the answer comes when the user closes the box.
        env.dialogs->show_message(std::move(box), env.app.name,
                                  [responder = inv.responder](std::string answer) { responder.resolve(answer); });
    }
};

class CorePlugin final : public Plugin {
public:
    explicit CorePlugin(std::string name) : name_(std::move(name)) {}
    std::string_view name() const override { return name_; }

    void handle(std::string_view command, Invocation inv, const PluginEnv& env) override {
        // Only the "app" facility answers anything; any other name given to make_core_plugin
        // refuses each command.
        if (name_ == "app") {
            // return void(...) resolves and leaves in one line, since handle returns void.
            if (command == "name") return void(inv.responder.resolve(env.app.name));
            if (command == "version") return void(inv.responder.resolve(env.app.version));
            if (command == "identifier") return void(inv.responder.resolve(env.app.identifier));
            if (command == "framework_version") return void(inv.responder.resolve(std::string(kFrameworkVersion)));
            if (command == "bundle_type") return void(inv.responder.resolve(nullptr));  // not run from a package
            if (command == "supports_multiple_windows") return void(inv.responder.resolve(true));
        }
        inv.responder.reject(not_available_message(name_, command), ErrorCode::refused);
    }

private:
    std::string name_;
};

}  // namespace

std::string not_available_message(std::string_view facility, std::string_view command) {
    return "La orden plugin:" + std::string(facility) + "|" + std::string(command) +
           " está permitida pero este programa no la ofrece.";
}

std::unique_ptr<Plugin> make_fs_plugin() { return std::make_unique<FsPlugin>(); }
std::unique_ptr<Plugin> make_dialog_plugin() { return std::make_unique<DialogPlugin>(); }
std::unique_ptr<Plugin> make_core_plugin(std::string name) { return std::make_unique<CorePlugin>(std::move(name)); }

}  // namespace morquil::framework
