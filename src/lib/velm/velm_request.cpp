/*
 * Carries out the page's velm_request command: run_steps reads the arguments, resolves the route
 * against the portal root and refuses any other origin, takes or builds the session's client under
 * the sessions lock, checks the method, hands the request to the client and decodes the body.
 * velm_request calls global_init and wraps run_steps so that any exception becomes an internal
 * message instead of leaving the call.
 */
#include "velm/velm_request.hpp"

#include <curl/curl.h>

#include <exception>
#include <mutex>

#include "velm/args.hpp"
#include "velm/client.hpp"
#include "velm/decode.hpp"
#include "velm/messages.hpp"
#include "velm/route.hpp"
#include "velm/sessions.hpp"

namespace morquil::velm {
namespace {

Result<std::string> run_steps(const nlohmann::json& json_args, VelmSessions& sessions, const ClientOptions& options) {
    // 1. Arguments, in order.
    auto args = read_velm_args(json_args);
    if (!args) return std::move(args).error();

    // 2. The route against the portal's root; 3. the same-origin check.
    auto base = parse_base_origin(options.base_url);
    if (!base) return make_error(ErrorCode::refused, ruta_no_valida_message(base.error().message));
    auto url = resolve_route(args->ruta, *base);
    if (!url) return make_error(ErrorCode::refused, ruta_no_valida_message(url.error().message));
    if (!same_origin(*url, *base)) return make_error(ErrorCode::refused, std::string(kMsgSoloFuenteOficial));
    if (auto checked = confirm_with_curl(*url); !checked) {
        // An empty message from curl's check means curl saw another host or port, so the answer is
        // the same as for a foreign origin.
        if (checked.error().message.empty()) return make_error(ErrorCode::refused, std::string(kMsgSoloFuenteOficial));
        return make_error(ErrorCode::refused, ruta_no_valida_message(checked.error().message));
    }

    // 4-5. The session's client, made on first use. No network activity under the lock.
    std::shared_ptr<VelmClient> client;
    {
        // The guard lives only in this block, so the lock is released before fetch; an exception
        // while building the client leaves through the guard and poisons the map.
        auto guard = lock_sessions(sessions);
        if (!guard) return std::move(guard).error();
        client = guard->find(args->sessionId);
        if (!client) {
            auto built = build_velm_client(options);
            if (!built) return std::move(built).error();
            client = *built;
            guard->insert(args->sessionId, client);
        }
    }

    // 6. The method, byte for byte.
    Method method;
    // The method is compared byte for byte, so "get" or "Post" is refused, and a GET drops any
    // body. The client is already in the map by now, even when the method is refused.
    if (args->method == "GET") {
        method = Method::get;
        args->body.reset();
    } else if (args->method == "POST") {
        method = Method::post;
    } else {
        return make_error(ErrorCode::refused, method_not_allowed_message());
    }

    // 7-9. Send, follow, check, read; 10. decode.
    auto bytes = client->fetch(method, std::move(*url), std::move(args->body));
    if (!bytes) return std::move(bytes).error();
    return decode_body(*bytes);
}

}  // namespace

void global_init() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

Result<std::string> velm_request(const nlohmann::json& args, VelmSessions& sessions) {
    // Built once on the first call; every later call shares the same options.
    static const ClientOptions options = compiled_client_options();
    return velm_request(args, sessions, options);
}

Result<std::string> velm_request(const nlohmann::json& args, VelmSessions& sessions, const ClientOptions& options) {
    // Whatever happens, the page's call gets exactly one answer.
    try {
        global_init();
        return run_steps(args, sessions, options);
    } catch (const std::exception& e) {
        return make_error(ErrorCode::internal, interno_message(e.what()));
    } catch (...) {
        return make_error(ErrorCode::internal, interno_message("unknown exception"));
    }
}

}  // namespace morquil::velm
