#include <gtest/gtest.h>

#include <stdexcept>

#include "velm/client.hpp"
#include "velm/messages.hpp"
#include "velm/sessions.hpp"
#include "velm/siphash.hpp"
#include "velm/trust_anchors.hpp"
#include "velm/velm_request.hpp"

namespace morquil::velm {
namespace {

using nlohmann::json;

TEST(SipHash, ReferenceVector) {
    // SipHash-2-4 paper, appendix A: key 00..0f, message 00..0e.
    std::string message;
    for (char c = 0; c < 15; ++c) message.push_back(c);
    EXPECT_EQ(siphash24(0x0706050403020100ULL, 0x0f0e0d0c0b0a0908ULL, message), 0xa129ca6149be45e5ULL);
    EXPECT_EQ(siphash24(0x0706050403020100ULL, 0x0f0e0d0c0b0a0908ULL, ""), 0x726fdb47dd0e0e31ULL);
}

TEST(Sessions, AGuardLeftByAnExceptionPoisonsTheMap) {
    VelmSessions sessions;
    try {
        auto guard = lock_sessions(sessions);
        ASSERT_TRUE(guard);
        throw std::runtime_error("fallo a mitad");
    } catch (const std::runtime_error&) {
    }
    const auto again = lock_sessions(sessions);
    ASSERT_FALSE(again);
    EXPECT_EQ(again.error().message, "No se pudo acceder a la sesión HTTP.");

    // The command then answers with that message, after reading its arguments.
    const auto answer = velm_request({{"sessionId", "s"}, {"ruta", "/"}, {"method", "GET"}}, sessions);
    ASSERT_FALSE(answer);
    EXPECT_EQ(answer.error().message, "No se pudo acceder a la sesión HTTP.");
}

// The steps before the network: which calls make a client, and which do not.
class CommandBeforeTheNetwork : public ::testing::Test {
protected:
    static void SetUpTestSuite() { global_init(); }
    ClientOptions options{"https://portal-velm.invalid", "", std::chrono::milliseconds(1000), {}};
    VelmSessions sessions;

    Result<std::string> call(json args) { return velm_request(args, sessions, options); }
};

TEST_F(CommandBeforeTheNetwork, RefusedRoutesCreateNoClient) {
    const struct {
        const char* ruta;
        const char* message;
    } rows[] = {
        {"http://portal-velm.invalid/formacion", "El transporte solo permite consultar la fuente oficial VELM."},
        {"//otro.invalid/formacion", "El transporte solo permite consultar la fuente oficial VELM."},
        {"https://portal-velm.invalid:8443/", "El transporte solo permite consultar la fuente oficial VELM."},
        {"data:text/html,hola", "El transporte solo permite consultar la fuente oficial VELM."},
        {"javascript:alert(1)", "El transporte solo permite consultar la fuente oficial VELM."},
        {"https://portal-velm.invalid:99999/", "Ruta VELM no válida: invalid port number"},
        {"https://[::1/", "Ruta VELM no válida: invalid IPv6 address"},
        {"https://user@/", "Ruta VELM no válida: empty host"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.ruta);
        const auto answer = call({{"sessionId", "nueva"}, {"ruta", row.ruta}, {"method", "GET"}});
        ASSERT_FALSE(answer);
        EXPECT_EQ(answer.error().message, row.message);
    }
    EXPECT_EQ(sessions.size(), 0u);
}

TEST_F(CommandBeforeTheNetwork, ArgumentsAreReadBeforeAnythingElse) {
    // ruta is missing too, and the route would be refused: sessionId is still the one named.
    const auto answer = call({{"method", 7}, {"body", 1}});
    ASSERT_FALSE(answer);
    EXPECT_EQ(answer.error().message,
              "invalid args `sessionId` for command `velm_request`: command velm_request missing required key sessionId");
    const auto wrong_body = call({{"sessionId", "s"}, {"ruta", "//otro.invalid/"}, {"method", "GET"}, {"body", false}});
    ASSERT_FALSE(wrong_body);
    EXPECT_TRUE(wrong_body.error().message.starts_with("invalid args `body` for command `velm_request`: "))
        << wrong_body.error().message;
    EXPECT_EQ(sessions.size(), 0u);
}

TEST_F(CommandBeforeTheNetwork, AClientThatCannotBeBuiltIsNotStored) {
    // A damaged trust anchor fails the build of the client instead of dropping the anchors after it.
    options.extra_ca_pem = "-----BEGIN CERTIFICATE-----\nTm8gZXMgdW4gY2VydGlmaWNhZG8=\n-----END CERTIFICATE-----\n";
    const json args = {{"sessionId", "s"}, {"ruta", "/x"}, {"method", "GET"}};
    const auto answer = call(args);
    ASSERT_FALSE(answer);
    EXPECT_EQ(answer.error().message, "No se pudo crear el cliente HTTP: trust anchor " +
                                          std::to_string(compiled_trust_anchor_count() + 1) + " could not be read");
    EXPECT_EQ(sessions.size(), 0u);
    options.extra_ca_pem.clear();
    EXPECT_EQ(call(args).error().message.find("No se pudo crear"), std::string::npos);
    EXPECT_EQ(sessions.size(), 1u);
}

TEST_F(CommandBeforeTheNetwork, AnUnknownMethodLeavesTheNewClientInPlace) {
    for (const char* method : {"get", "PoST", "PUT", "", " GET"}) {
        SCOPED_TRACE(method);
        const auto answer = call({{"sessionId", "s1"}, {"ruta", "/x"}, {"method", method}});
        ASSERT_FALSE(answer);
        EXPECT_EQ(answer.error().message, "Método HTTP no permitido.");
    }
    EXPECT_EQ(sessions.size(), 1u);
    static_cast<void>(call({{"sessionId", "S1"}, {"ruta", "/x"}, {"method", "get"}}));
    static_cast<void>(call({{"sessionId", ""}, {"ruta", "/x"}, {"method", "get"}}));
    EXPECT_EQ(sessions.size(), 3u);  // ids are compared byte for byte; the empty id is a key too
}

TEST_F(CommandBeforeTheNetwork, ABadBaseSettingIsReportedNotThrown) {
    options.base_url = "ftp://nada";
    const auto answer = call({{"sessionId", "s"}, {"ruta", "/"}, {"method", "GET"}});
    ASSERT_FALSE(answer);
    EXPECT_EQ(answer.error().message, "Ruta VELM no válida: VELM_BASE_URL is not an https origin");
    EXPECT_EQ(sessions.size(), 0u);
}

TEST_F(CommandBeforeTheNetwork, AFaultInsideTheCallStillAnswersThePage) {
    options.environment = [](const char*) -> std::optional<std::string> { throw std::runtime_error("entorno roto"); };
    const auto answer = call({{"sessionId", "f"}, {"ruta", "/x"}, {"method", "GET"}});
    ASSERT_FALSE(answer);
    EXPECT_EQ(answer.error().message, "Error interno del transporte VELM: entorno roto");
    EXPECT_TRUE(lock_sessions(sessions)) << "the map lock was not held: it stays usable";
}

TEST(TrustAnchors, TheBuildEmbedsAPemBundle) {
    EXPECT_GE(compiled_trust_anchor_count(), 100u);
    EXPECT_TRUE(compiled_trust_anchors().starts_with("-----BEGIN CERTIFICATE-----"));
    EXPECT_TRUE(compiled_trust_anchors().ends_with("-----END CERTIFICATE-----\n"));
}

TEST(Constants, TheUserAgentAndLimits) {
    EXPECT_EQ(VELM_USER_AGENT, "Morquil/1.1 (investigacion de directorio publico; contacto: proyecto Morquil)");
    EXPECT_EQ(VELM_TIMEOUT_SECS, 30);
    EXPECT_EQ(VELM_MAX_REDIRECTS, 10u);
    EXPECT_EQ(method_not_allowed_message(), "Método HTTP no permitido.");
}

}  // namespace
}  // namespace morquil::velm
