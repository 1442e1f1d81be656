#include <gtest/gtest.h>

#include <map>

#include "velm/proxy.hpp"

namespace morquil::velm {
namespace {

EnvLookup env_of(std::map<std::string, std::string> vars) {
    return [vars = std::move(vars)](const char* name) -> std::optional<std::string> {
        const auto it = vars.find(name);
        if (it == vars.end()) return std::nullopt;
        return it->second;
    };
}

TEST(Proxy, ChoiceFromTheEnvironment) {
    const struct {
        const char* name;
        std::map<std::string, std::string> env;
        const char* scheme;
        const char* host;
        std::optional<std::string> proxy;
    } rows[] = {
        {"nothing set", {}, "https", "portal.es", std::nullopt},
        {"HTTPS_PROXY", {{"HTTPS_PROXY", "http://p:3128"}}, "https", "portal.es", "http://p:3128"},
        {"upper case first", {{"HTTPS_PROXY", "http://upper"}, {"https_proxy", "http://lower"}}, "https", "portal.es", "http://upper"},
        {"lower case next", {{"https_proxy", "http://lower"}}, "https", "portal.es", "http://lower"},
        {"empty upper falls to lower", {{"HTTPS_PROXY", ""}, {"https_proxy", "http://lower"}}, "https", "portal.es", "http://lower"},
        {"HTTP_PROXY is not for https", {{"HTTP_PROXY", "http://plain"}}, "https", "portal.es", std::nullopt},
        {"HTTP_PROXY for http", {{"HTTP_PROXY", "http://plain"}, {"HTTPS_PROXY", "http://tls"}}, "http", "portal.es", "http://plain"},
        {"ALL_PROXY when unset", {{"ALL_PROXY", "socks5h://s:1080"}}, "https", "portal.es", "socks5h://s:1080"},
        {"all_proxy lower", {{"all_proxy", "socks5h://s:1080"}}, "http", "portal.es", "socks5h://s:1080"},
        {"specific wins over ALL", {{"ALL_PROXY", "http://all"}, {"HTTPS_PROXY", "http://tls"}}, "https", "portal.es", "http://tls"},
        {"REQUEST_METHOD: none at all", {{"REQUEST_METHOD", "GET"}, {"HTTPS_PROXY", "http://tls"}, {"ALL_PROXY", "http://all"}}, "https", "portal.es", std::nullopt},
        {"REQUEST_METHOD empty still set", {{"REQUEST_METHOD", ""}, {"HTTPS_PROXY", "http://tls"}}, "https", "portal.es", std::nullopt},
        {"NO_PROXY domain", {{"HTTPS_PROXY", "http://tls"}, {"NO_PROXY", "portal.es"}}, "https", "portal.es", std::nullopt},
        {"NO_PROXY subdomain", {{"HTTPS_PROXY", "http://tls"}, {"NO_PROXY", "x.org, .portal.es"}}, "https", "www.portal.es", std::nullopt},
        {"NO_PROXY suffix is not a domain", {{"HTTPS_PROXY", "http://tls"}, {"NO_PROXY", "portal.es"}}, "https", "miportal.es", "http://tls"},
        {"no_proxy lower", {{"HTTPS_PROXY", "http://tls"}, {"no_proxy", "*"}}, "https", "portal.es", std::nullopt},
        {"NO_PROXY upper first", {{"HTTPS_PROXY", "http://tls"}, {"NO_PROXY", "otro.es"}, {"no_proxy", "portal.es"}}, "https", "portal.es", "http://tls"},
        {"NO_PROXY case", {{"HTTPS_PROXY", "http://tls"}, {"NO_PROXY", "PORTAL.ES"}}, "https", "portal.es", std::nullopt},
        {"NO_PROXY CIDR", {{"HTTPS_PROXY", "http://tls"}, {"NO_PROXY", "10.0.0.0/8"}}, "https", "10.1.2.3", std::nullopt},
        {"NO_PROXY CIDR miss", {{"HTTPS_PROXY", "http://tls"}, {"NO_PROXY", "10.0.0.0/8"}}, "https", "11.1.2.3", "http://tls"},
        {"NO_PROXY IPv6", {{"HTTPS_PROXY", "http://tls"}, {"NO_PROXY", "::1"}}, "https", "[::1]", std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(choose_proxy(row.scheme, row.host, env_of(row.env)), row.proxy);
    }
}

}  // namespace
}  // namespace morquil::velm
