#pragma once

// The page's own command and the host's contributions to the application builder.

#include <string_view>

#include "framework/builder.hpp"
#include "framework/invocation.hpp"

namespace morquil::app {

inline constexpr std::string_view kVelmCommand = "velm_request";

// Starts "velm_request" (exact bytes) as a detached task that answers the page itself; any other
// name is left unhandled, and the bridge answers "Command <name> not found".
bool dispatch_app_command(framework::Invocation inv);

// Runs the command on the calling (worker) thread and answers exactly once, also when it throws.
void run_velm_request(const framework::Invocation& inv);

// The set-up hook: nothing to do.
Result<void> setup_hook(framework::App& app);

}  // namespace morquil::app
