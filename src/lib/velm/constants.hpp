#pragma once

#include <string_view>

#include "velm_config.hpp"

namespace morquil::velm {

// The portal's https origin: a build setting (cmake -DVELM_BASE_URL=https://…).
inline constexpr std::string_view VELM_BASE_URL = build::kBaseUrl;
inline constexpr std::string_view VELM_USER_AGENT =
    "Morquil/1.1 (investigacion de directorio publico; contacto: proyecto Morquil)";
// Total limit of one request, from its start until its body has been read.
inline constexpr int VELM_TIMEOUT_SECS = 30;
// Size of a redirect chain's list of requested addresses at which the redirect rule stops.
inline constexpr std::size_t VELM_MAX_REDIRECTS = 10;

static_assert(VELM_USER_AGENT.size() == 77);

}  // namespace morquil::velm
