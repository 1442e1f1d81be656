#pragma once
// The page's command velm_request: one page of the regional portal, fetched from its fixed
// origin, or a Spanish message.

#include <string>

#include <nlohmann/json.hpp>

#include "framework/result.hpp"

namespace morquil::velm {

class VelmSessions;  // velm/sessions.hpp: the managed state registered by type
struct ClientOptions;

// curl_global_init, once; the host calls it in run() before the task pool starts.
void global_init();

// Blocking; the host calls it on a task-pool worker thread. Never throws: every call ends with
// the page text or a message. args: the call's argument object.
Result<std::string> velm_request(const nlohmann::json& args, VelmSessions& sessions);

// The same with the client settings given (tests point them at a fake portal). The program
// itself always uses compiled_client_options().
Result<std::string> velm_request(const nlohmann::json& args, VelmSessions& sessions, const ClientOptions& options);

}  // namespace morquil::velm
