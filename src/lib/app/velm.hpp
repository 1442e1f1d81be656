#pragma once

// The portal transport, or a stand-in that answers a clear error while it is not part of the build.

#ifdef MORQUIL_HAVE_VELM
#include "velm/sessions.hpp"
#include "velm/velm_request.hpp"
#else
#include <string>

#include <nlohmann/json.hpp>

#include "framework/result.hpp"

namespace morquil::velm {
class VelmSessions {};
inline void global_init() {}
inline Result<std::string> velm_request(const nlohmann::json&, VelmSessions&) {
    return make_error(ErrorCode::internal, "El transporte del portal VELM no forma parte de esta compilación.");
}
}  // namespace morquil::velm
#endif
