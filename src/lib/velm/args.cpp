/*
 * Checks velm_request's arguments: sessionId, ruta and method must each be a string, and body, if
 * present, must be a string or null.
 */
#include "velm/args.hpp"

#include "velm/messages.hpp"

namespace morquil::velm {
namespace {

const nlohmann::json* member(const nlohmann::json& args, const char* key) {
    // When args is not an object, every key counts as absent, so an array or null is reported as
    // missing sessionId, the first key read.
    if (!args.is_object()) return nullptr;
    const auto it = args.find(key);
    return it == args.end() ? nullptr : &*it;
}

Result<std::string> required_string(const nlohmann::json& args, const char* key) {
    const nlohmann::json* value = member(args, key);
    if (value == nullptr) {
        return make_error(ErrorCode::invalid_argument, invalid_args_message(key, missing_key_reason(key)));
    }
    try {
        return value->get<std::string>();
    } catch (const nlohmann::json::type_error& e) {
        return make_error(ErrorCode::invalid_argument, invalid_args_message(key, e.what()));
    }
}

}  // namespace

Result<VelmRequestArgs> read_velm_args(const nlohmann::json& args) {
    VelmRequestArgs out;
    for (auto [key, field] : {std::pair{"sessionId", &out.sessionId}, std::pair{"ruta", &out.ruta},
                              std::pair{"method", &out.method}}) {
        auto value = required_string(args, key);
        if (!value) return std::move(value).error();
        *field = std::move(*value);
    }
    // An absent or null body leaves out.body empty. Any other non-string, such as 5, is refused
    // with the type error's text.
    if (const nlohmann::json* body = member(args, "body"); body != nullptr && !body->is_null()) {
        try {
            out.body = body->get<std::string>();
        } catch (const nlohmann::json::type_error& e) {
            return make_error(ErrorCode::invalid_argument, invalid_args_message("body", e.what()));
        }
    }
    return out;
}

}  // namespace morquil::velm
