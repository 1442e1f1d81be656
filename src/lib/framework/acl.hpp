#pragma once

// Access-control tables for the page's calls to the plug-in facilities, and how a call is judged.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "framework/invocation.hpp"

namespace morquil::framework {

struct CommandRule {
    bool local_only = true;     // the call must come from a page the host serves itself
    std::string window_pattern; // exact window label; no wildcard is used
};

struct Scope {
    std::vector<std::string> allow;
    std::vector<std::string> deny;
};

class AccessControl {
public:
    void allow(std::string key, CommandRule rule) { allowed_[std::move(key)].push_back(std::move(rule)); }
    void set_global_scope(std::string facility, Scope scope) { global_scopes_[std::move(facility)] = std::move(scope); }

    static std::string key_for(std::string_view facility, std::string_view command);

    [[nodiscard]] bool is_allowed(std::string_view facility, std::string_view command, const CallOrigin& origin) const;
    [[nodiscard]] const Scope* global_scope(std::string_view facility) const;

    [[nodiscard]] const std::map<std::string, std::vector<CommandRule>, std::less<>>& allowed() const noexcept {
        return allowed_;
    }
    [[nodiscard]] const std::map<std::string, Scope, std::less<>>& global_scopes() const noexcept {
        return global_scopes_;
    }

private:
    std::map<std::string, std::vector<CommandRule>, std::less<>> allowed_;
    std::map<std::string, Scope, std::less<>> global_scopes_;
};

}  // namespace morquil::framework
