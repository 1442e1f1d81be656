#include "velm/redirect.hpp"

#include "velm/constants.hpp"

namespace morquil::velm {

bool is_redirect_status(long status) noexcept {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

Result<RedirectAction> velm_redirect_policy(const Url& base, const Url& target, const std::vector<std::string>& previous) {
    if (previous.size() >= VELM_MAX_REDIRECTS) {
        return make_error(ErrorCode::network, std::string(kMsgDemasiadasRedirecciones));
    }
    // The same comparison as the route's: the origin, and curl reading the same host and port.
    if (same_origin(target, base) && confirm_with_curl(target)) return RedirectAction::follow;
    return RedirectAction::stop;
}

}  // namespace morquil::velm
