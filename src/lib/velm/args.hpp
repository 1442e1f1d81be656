#pragma once
// The argument object of velm_request, read key by key in the command's order.

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/result.hpp"

namespace morquil::velm {

struct VelmRequestArgs {
    std::string sessionId;
    std::string ruta;
    std::string method;
    std::optional<std::string> body;  // absent and null both mean no body
};

// The first refused key ends the reading with the framework's invalid-arguments message.
Result<VelmRequestArgs> read_velm_args(const nlohmann::json& args);

}  // namespace morquil::velm
