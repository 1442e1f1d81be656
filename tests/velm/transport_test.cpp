// The real client over real TLS against the fake portal on 127.0.0.1.

#include <gtest/gtest.h>

#include <csignal>
#include <future>
#include <map>
#include <set>
#include <sstream>

#include "fake_portal.hpp"
#include "velm/client.hpp"
#include "velm/sessions.hpp"
#include "velm/velm_request.hpp"

namespace morquil::velm {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;

testing::FakePortal* g_portal = nullptr;

class PortalEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        global_init();
        portal_.start();
        g_portal = &portal_;
    }
    void TearDown() override {
        portal_.stop();
        g_portal = nullptr;
    }

private:
    testing::FakePortal portal_;
};

// The test process's own proxy variables must not reach the client.
const EnvLookup kNoEnvironment = [](const char*) -> std::optional<std::string> { return std::nullopt; };

class Transport : public ::testing::Test {
protected:
    testing::FakePortal& portal() { return *g_portal; }
    ClientOptions options(std::chrono::milliseconds timeout = 5s) {
        return {portal().base_url(), portal().ca_pem(), timeout, kNoEnvironment};
    }
    // body: nothing leaves the key out; a JSON null sends it as null.
    Result<std::string> call(const std::string& id, const std::string& ruta, const std::string& method = "GET",
                             std::optional<json> body = std::nullopt, std::chrono::milliseconds timeout = 5s) {
        json args = {{"sessionId", id}, {"ruta", ruta}, {"method", method}};
        if (body) args["body"] = *body;
        return velm_request(args, sessions, options(timeout));
    }
    std::string ok(Result<std::string> r) {
        EXPECT_TRUE(r) << r.error().message;
        return r ? *r : std::string();
    }
    std::string failure(Result<std::string> r) {
        EXPECT_FALSE(r) << *r;
        return r ? std::string() : r.error().message;
    }
    VelmSessions sessions;
};

std::set<std::string> header_names(const std::string& head) {
    std::set<std::string> names;
    std::istringstream lines(head);
    std::string line;
    std::getline(lines, line);  // request line
    while (std::getline(lines, line) && line != "\r") names.insert(line.substr(0, line.find(':')));
    return names;
}

TEST_F(Transport, CookiesAreKeptPerSessionAndNotShared) {
    EXPECT_EQ(ok(call("uno", "/cookie/set?sid=uno")), "ok");
    EXPECT_EQ(ok(call("uno", "/cookie/get")), "sid=uno");
    EXPECT_EQ(ok(call("dos", "/cookie/get")), "");
    EXPECT_EQ(ok(call("dos", "/cookie/set?sid=dos")), "ok");
    EXPECT_EQ(ok(call("uno", "cookie/get")), "sid=uno");
    EXPECT_EQ(ok(call("dos", "cookie/get")), "sid=dos");
    // A cookie set on a redirect hop goes out on the next hop.
    EXPECT_EQ(ok(call("tres", "/cookie/redirect")), "paso=1");
    EXPECT_EQ(sessions.size(), 3u);
}

TEST_F(Transport, NineRedirectsAreFollowedAndTheTenthFails) {
    const int before = portal().connections_accepted();
    EXPECT_EQ(ok(call("r", "/redirect/9")), "fin de la cadena");
    EXPECT_EQ(portal().connections_accepted() - before, 1) << "the whole chain runs on one connection";
    const std::string message = failure(call("r", "/redirect/10"));
    EXPECT_EQ(message, "Error de conexión con la fuente oficial VELM: Number of redirects hit maximum amount");
    EXPECT_EQ(message.find("demasiadas redirecciones"), std::string::npos);
    // A redirect whose body is too large to drop on the way is still followed.
    EXPECT_EQ(ok(call("r", "/big-redirect")), "");
}

TEST_F(Transport, StatusesOutside2xxAreReportedWithoutReadingTheBody) {
    // The /status bodies never end: reading one would run into the time-out instead.
    const struct {
        const char* ruta;
        const char* message;
    } rows[] = {
        {"/away", "La fuente oficial respondió con HTTP 302 Found."},
        {"/status/404", "La fuente oficial respondió con HTTP 404 Not Found."},
        {"/status/504", "La fuente oficial respondió con HTTP 504 Gateway Timeout."},
        {"/status/408", "La fuente oficial respondió con HTTP 408 Request Timeout."},
        {"/status/500", "La fuente oficial respondió con HTTP 500 Internal Server Error."},
        {"/status/304", "La fuente oficial respondió con HTTP 304 Not Modified."},
        {"/status/599", "La fuente oficial respondió con HTTP 599 <unknown status code>."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.ruta);
        EXPECT_EQ(failure(call("s", row.ruta, "GET", std::nullopt, 20s)), row.message);
    }
}

TEST_F(Transport, TimeOutBeforeTheHeadAndWhileReadingTheBody) {
    EXPECT_EQ(failure(call("t", "/stall-head", "GET", std::nullopt, 300ms)),
              "Timeout al consultar la fuente oficial VELM.");
    const std::string body = failure(call("t", "/stall-body", "GET", std::nullopt, 300ms));
    EXPECT_TRUE(body.starts_with("No se pudo leer la respuesta VELM: ")) << body;
    // A body cut short is a failure to read it, not a time-out.
    const std::string cut = failure(call("t", "/cut-body"));
    EXPECT_TRUE(cut.starts_with("No se pudo leer la respuesta VELM: ")) << cut;
    EXPECT_EQ(cut.find("imeout"), std::string::npos) << cut;
    // The session's client survives these failures.
    EXPECT_EQ(ok(call("t", "/empty")), "");
    EXPECT_EQ(sessions.size(), 1u);
}

TEST_F(Transport, BodiesAreDecodedByTheirBytesNotTheirHeaders) {
    EXPECT_EQ(ok(call("d", "/empty")), "");
    EXPECT_EQ(ok(call("d", "/latin")), "<p>Formaci\u00F3n \u20AC caf\u00E9</p>");
    EXPECT_EQ(ok(call("d", "/chunked")), "A\u00D1O: 2026");
    EXPECT_EQ(ok(call("d", "/gzip")), "\u001F\u2039 no es gzip");  // not decompressed
}

TEST_F(Transport, TheExactHeadersOnTheWire) {
    const std::string ua = "User-Agent: Morquil/1.1 (investigacion de directorio publico; contacto: proyecto Morquil)\r\n";

    const std::string get = ok(call("h", "echo?x=1", "GET", "ignorado=1"));
    EXPECT_TRUE(get.starts_with("GET /echo?x=1 HTTP/1.1\r\n")) << get;
    EXPECT_NE(get.find(ua), std::string::npos) << get;
    EXPECT_NE(get.find("\r\nAccept: */*\r\n"), std::string::npos) << get;
    EXPECT_EQ(header_names(get), (std::set<std::string>{"Host", "User-Agent", "Accept"})) << get;
    EXPECT_TRUE(get.ends_with("\r\n\r\n")) << "a GET carries no body";

    const std::set<std::string> post_names{"Host", "User-Agent", "Accept", "Content-Type", "Content-Length"};
    for (const std::optional<json>& body : {std::optional<json>(), std::optional<json>(nullptr), std::optional<json>("")}) {
        const std::string post = ok(call("h", "/echo", "POST", body));
        EXPECT_TRUE(post.starts_with("POST /echo HTTP/1.1\r\n")) << post;
        EXPECT_NE(post.find("\r\nContent-Type: application/x-www-form-urlencoded\r\n"), std::string::npos) << post;
        EXPECT_NE(post.find("\r\nContent-Length: 0\r\n"), std::string::npos) << post;
        EXPECT_EQ(header_names(post), post_names) << post;
    }
    const std::string form = "familia=ADG&texto=caf%C3%A9";
    const std::string post = ok(call("h", "/echo", "POST", form));
    EXPECT_TRUE(post.ends_with("\r\n\r\n" + form)) << post;
    EXPECT_EQ(header_names(post), post_names) << post;

    // A 302 after a POST is followed with a GET without the body.
    const std::string redirected = ok(call("h", "/post-redirect", "POST", form));
    EXPECT_TRUE(redirected.starts_with("GET /echo HTTP/1.1\r\n")) << redirected;
    EXPECT_TRUE(redirected.ends_with("\r\n\r\n")) << redirected;
    // A 307 keeps the method, the form and its content type.
    const std::string kept = ok(call("h", "/post-307", "POST", form));
    EXPECT_TRUE(kept.starts_with("POST /echo HTTP/1.1\r\n")) << kept;
    EXPECT_TRUE(kept.ends_with("\r\n\r\n" + form)) << kept;
    EXPECT_EQ(header_names(kept), post_names) << kept;
}

TEST_F(Transport, AnUntrustedCertificateIsRefused) {
    ClientOptions untrusted = options();
    untrusted.extra_ca_pem.clear();  // only the compiled-in public roots
    const auto answer = velm_request({{"sessionId", "x"}, {"ruta", "/echo"}, {"method", "GET"}}, sessions, untrusted);
    ASSERT_FALSE(answer);
    EXPECT_TRUE(answer.error().message.starts_with("Error de conexión con la fuente oficial VELM: SSL certificate problem"))
        << answer.error().message;
}

TEST_F(Transport, ASessionKeepsItsConnection) {
    const int before = portal().connections_accepted();
    for (int i = 0; i < 3; ++i) ok(call("conexion", "/echo"));
    EXPECT_EQ(portal().connections_accepted() - before, 1);
}

TEST_F(Transport, TwoConcurrentFirstCallsWithOneIdLeaveOneClient) {
    portal().reset_holds();
    auto first = std::async(std::launch::async, [&] { return call("misma", "/hold"); });
    auto second = std::async(std::launch::async, [&] { return call("misma", "/hold"); });
    ASSERT_TRUE(portal().wait_for_holds(1));
    portal().release_holds();
    EXPECT_EQ(ok(first.get()), "liberada");
    EXPECT_EQ(ok(second.get()), "liberada");
    EXPECT_EQ(sessions.size(), 1u);
}

TEST_F(Transport, ASlowSessionDoesNotBlockAnother) {
    portal().reset_holds();
    auto slow = std::async(std::launch::async, [&] { return call("lenta", "/hold"); });
    ASSERT_TRUE(portal().wait_for_holds(1));
    EXPECT_TRUE(ok(call("rapida", "/echo")).starts_with("GET /echo"));
    EXPECT_EQ(ok(call("nueva", "/cookie/get")), "");
    EXPECT_EQ(slow.wait_for(0s), std::future_status::timeout) << "the slow call is still held by the portal";
    portal().release_holds();
    EXPECT_EQ(ok(slow.get()), "liberada");
}

TEST_F(Transport, TheProxyChosenFromTheEnvironmentIsTheOneUsed) {
    // Port 1 on loopback has no listener: a request sent through that proxy cannot connect.
    const auto with_env = [&](std::map<std::string, std::string> vars) {
        ClientOptions o = options();
        o.environment = [vars = std::move(vars)](const char* name) -> std::optional<std::string> {
            const auto it = vars.find(name);
            return it == vars.end() ? std::nullopt : std::optional<std::string>(it->second);
        };
        VelmSessions fresh;
        return velm_request({{"sessionId", "p"}, {"ruta", "/empty"}, {"method", "GET"}}, fresh, o);
    };
    const auto proxied = with_env({{"HTTPS_PROXY", "http://127.0.0.1:1"}});
    ASSERT_FALSE(proxied);
    EXPECT_TRUE(proxied.error().message.starts_with("Error de conexión con la fuente oficial VELM: ")) << proxied.error().message;
    EXPECT_TRUE(with_env({{"https_proxy", "http://127.0.0.1:1"}, {"NO_PROXY", "127.0.0.1"}}));
    EXPECT_TRUE(with_env({{"ALL_PROXY", "http://127.0.0.1:1"}, {"REQUEST_METHOD", "GET"}}));
    EXPECT_TRUE(with_env({{"HTTP_PROXY", "http://127.0.0.1:1"}})) << "HTTP_PROXY is for http addresses";
}

TEST_F(Transport, TheProgramsOwnSettingsNeverReachTheTestPortal) {
    // The production entry uses the compiled-in origin: a loopback address is another origin.
    const auto answer = velm_request({{"sessionId", "p"}, {"ruta", portal().base_url() + "/echo"}, {"method", "GET"}}, sessions);
    ASSERT_FALSE(answer);
    EXPECT_EQ(answer.error().message, "El transporte solo permite consultar la fuente oficial VELM.");
}

}  // namespace
}  // namespace morquil::velm

int main(int argc, char** argv) {
    std::signal(SIGPIPE, SIG_IGN);  // the portal writes to clients that may have hung up
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(std::make_unique<morquil::velm::PortalEnvironment>().release());
    return RUN_ALL_TESTS();
}
