#pragma once
// The redirect rule of the portal's client: redirects are followed only within the portal's
// origin, and a chain stops with an error once it has requested VELM_MAX_REDIRECTS addresses.

#include <string>
#include <string_view>
#include <vector>

#include "framework/result.hpp"
#include "velm/route.hpp"

namespace morquil::velm {

enum class RedirectAction { follow, stop };

// The rule's own error. The client reports the failed request in its own words, so this text
// never reaches the page.
inline constexpr std::string_view kMsgDemasiadasRedirecciones = "demasiadas redirecciones";

// The statuses the client treats as redirects (with a Location to go to).
bool is_redirect_status(long status) noexcept;

// velm_redirect_policy, bound to `base` (the client's own parsed copy of VELM_BASE_URL):
// `previous` holds the addresses already requested in this chain, the one that answered with
// the redirect included. Follow within the origin, stop elsewhere, or the error when the list
// is full.
Result<RedirectAction> velm_redirect_policy(const Url& base, const Url& target, const std::vector<std::string>& previous);

}  // namespace morquil::velm
