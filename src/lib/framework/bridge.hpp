#pragma once

// The page bridge: the script injected ahead of the page, and the routing of each call it sends.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/acl.hpp"
#include "framework/app_handle.hpp"
#include "framework/invocation.hpp"
#include "framework/plugin.hpp"

namespace morquil::framework {

using AppCommandDispatcher = std::function<bool(Invocation)>;

// The reply record the transport script reads: {"ok": bool, "payload": value or message}.
std::string encode_reply(const Result<nlohmann::json>& answer);

// The scripts that run before any script of the page: transport, bridge object, dialog overrides.
// The key is compiled into the transport's closure and kept off every object the page can read.
std::string bridge_init_script(std::string_view invoke_key, std::string_view handler_name,
                               std::string_view window_label);

inline constexpr std::string_view kBridgeHandlerName = "morquil_ipc";

class Bridge {
public:
    Bridge(std::string invoke_key, AccessControl acl, AppInfo app, std::vector<std::unique_ptr<Plugin>> plugins,
           AppCommandDispatcher dispatcher, AppHandle handle);

    // One message from the page's transport. False when it is dropped unanswered (unreadable, or
    // without the run's key); otherwise the responder is answered once, now or later.
    bool handle_message(std::string_view message, const CallOrigin& origin, const Responder& responder) const;

    // Routes a call whose key was checked.
    void route(Invocation inv) const;

    void set_dialogs(Dialogs* dialogs) noexcept { dialogs_ = dialogs; }
    [[nodiscard]] const std::string& invoke_key() const noexcept { return invoke_key_; }

private:
    std::string invoke_key_;
    AccessControl acl_;
    AppInfo app_;
    std::vector<std::unique_ptr<Plugin>> plugins_;
    AppCommandDispatcher dispatcher_;
    AppHandle handle_;
    Dialogs* dialogs_ = nullptr;
};

}  // namespace morquil::framework
