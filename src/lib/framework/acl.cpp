/*
 * Builds command keys and judges the page's calls against the allow table and the per-facility
 * scopes.
 */
#include "framework/acl.hpp"

namespace morquil::framework {

// "fs" and "read_dir" become "plugin:fs|read_dir", the form the allow table is keyed by.
std::string AccessControl::key_for(std::string_view facility, std::string_view command) {
    std::string key = "plugin:";
    key.append(facility);
    key += '|';
    key.append(command);
    return key;
}

bool AccessControl::is_allowed(std::string_view facility, std::string_view command, const CallOrigin& origin) const {
    const auto it = allowed_.find(key_for(facility, command));
    if (it == allowed_.end()) return false;
    for (const auto& rule : it->second) {
        // A key may carry several rules. A call passes if any one of them accepts its locality and
        // names its window label exactly.
        if (rule.local_only && !origin.local_page) continue;
        if (rule.window_pattern == origin.window_label) return true;
    }
    return false;
}

const Scope* AccessControl::global_scope(std::string_view facility) const {
    const auto it = global_scopes_.find(facility);
    // The pointer refers into the map, so it lives only as long as this object.
    return it == global_scopes_.end() ? nullptr : &it->second;
}

}  // namespace morquil::framework
