#include <gtest/gtest.h>

#include "velm/redirect.hpp"

namespace morquil::velm {
namespace {

std::vector<std::string> chain_of(std::size_t size) {
    return std::vector<std::string>(size, "https://portal-velm.invalid/paso");
}

TEST(RedirectRule, FollowsWithinTheOriginUntilTheListHoldsTen) {
    const Url base = *parse_base_origin("https://portal-velm.invalid");
    enum Expect { follow, stop, error };
    const struct {
        const char* target;
        std::size_t previous;  // addresses already requested in the chain
        Expect expect;
    } rows[] = {
        {"https://portal-velm.invalid/a", 1, follow},
        {"https://portal-velm.invalid:443/a", 1, follow},
        {"https://PORTAL-VELM.invalid/a?b=1", 5, follow},
        {"https://portal-velm.invalid/a", 9, follow},  // the ninth redirect
        {"https://portal-velm.invalid/a", 10, error},  // the tenth
        {"https://portal-velm.invalid/a", 11, error},
        {"https://otro.invalid/a", 10, error},  // the count comes first
        {"https://otro.invalid/a", 1, stop},
        {"http://portal-velm.invalid/a", 1, stop},
        {"https://portal-velm.invalid:8443/a", 1, stop},
        {"data:text/html,x", 1, stop},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.target) + " after " + std::to_string(row.previous));
        const auto target = parse_url(row.target, &base);
        ASSERT_TRUE(target);
        const auto action = velm_redirect_policy(base, *target, chain_of(row.previous));
        if (row.expect == error) {
            ASSERT_FALSE(action);
            EXPECT_EQ(action.error().message, "demasiadas redirecciones");
        } else {
            ASSERT_TRUE(action);
            EXPECT_EQ(*action, row.expect == follow ? RedirectAction::follow : RedirectAction::stop);
        }
    }
}

TEST(RedirectRule, WhichStatusesAreRedirects) {
    for (const long status : {301L, 302L, 303L, 307L, 308L}) EXPECT_TRUE(is_redirect_status(status)) << status;
    for (const long status : {200L, 300L, 304L, 305L, 306L, 309L, 404L}) EXPECT_FALSE(is_redirect_status(status)) << status;
}

}  // namespace
}  // namespace morquil::velm
