// Routes resolved against the portal's root, with the expected addresses and origins taken from
// Node's URL class (the URL Standard's reference behaviour): node -e 'new URL(ruta, base)'.

#include <gtest/gtest.h>

#include "velm/route.hpp"

namespace morquil::velm {
namespace {

struct Row {
    const char* ruta;
    const char* href;  // "" when the Standard refuses the reference
    bool same_origin;
};

// Rows: the usual routes, ports and schemes, other hosts, backslashes and slashes, dot segments,
// tabs and newlines, percent-encoding, userinfo, hosts (IDNA, IPv4, IPv6), opaque origins.
const Row kRows[] = {
    {"/formacion/jsp/listadoCentroformacion.jsp", "https://portal-velm.invalid/formacion/jsp/listadoCentroformacion.jsp", true},
    {"formacion/jsp/listadoCentroformacion.jsp", "https://portal-velm.invalid/formacion/jsp/listadoCentroformacion.jsp", true},
    {"/formacion/jsp/listado.jsp?familia=ADG&pagina=2", "https://portal-velm.invalid/formacion/jsp/listado.jsp?familia=ADG&pagina=2", true},
    {"?familia=ADG", "https://portal-velm.invalid/?familia=ADG", true},
    {"", "https://portal-velm.invalid/", true},
    {"#arriba", "https://portal-velm.invalid/", true},
    {"https://portal-velm.invalid/a/b", "https://portal-velm.invalid/a/b", true},
    {"https://portal-velm.invalid:443/a", "https://portal-velm.invalid/a", true},
    {"https://PORTAL-VELM.Invalid:0443/a", "https://portal-velm.invalid/a", true},
    {"https://portal-velm.invalid:/a", "https://portal-velm.invalid/a", true},
    {"https://portal-velm.invalid:00000000443/a", "https://portal-velm.invalid/a", true},
    {"http://portal-velm.invalid/a", "http://portal-velm.invalid/a", false},
    {"https://portal-velm.invalid:8443/a", "https://portal-velm.invalid:8443/a", false},
    {"https://otro.invalid/a", "https://otro.invalid/a", false},
    {"//otro.invalid/a", "https://otro.invalid/a", false},
    {"//portal-velm.invalid/a", "https://portal-velm.invalid/a", true},
    {"\\\\otro.invalid\\a", "https://otro.invalid/a", false},
    {"/\\otro.invalid/a", "https://otro.invalid/a", false},
    {"https:\\\\otro.invalid", "https://otro.invalid/", false},
    {"https:otro", "https://portal-velm.invalid/otro", true},
    {"https:/otro", "https://portal-velm.invalid/otro", true},
    {"https:///otro.invalid/a", "https://otro.invalid/a", false},
    {"http:otro.invalid", "http://otro.invalid/", false},
    {"a\\b\\c", "https://portal-velm.invalid/a/b/c", true},
    {"/a/./b/../c", "https://portal-velm.invalid/a/c", true},
    {"/a/%2e%2E/c", "https://portal-velm.invalid/c", true},
    {"/a/.%2e/c", "https://portal-velm.invalid/c", true},
    {"../../x", "https://portal-velm.invalid/x", true},
    {"/a/b/..", "https://portal-velm.invalid/a/", true},
    {"/a/b/.", "https://portal-velm.invalid/a/b/", true},
    {" \x09""/a\x0a""/b\x0d"" ", "https://portal-velm.invalid/a/b", true},
    {"/a\x09""b", "https://portal-velm.invalid/ab", true},
    {"/caf\xc3""\xa9"" y t\xc3""\xa9""", "https://portal-velm.invalid/caf%C3%A9%20y%20t%C3%A9", true},
    {"/a b\"<>`{}|^", "https://portal-velm.invalid/a%20b%22%3C%3E%60%7B%7D|^", true},
    {"/q?x=1 2&y='3'\"<>`", "https://portal-velm.invalid/q?x=1%202&y=%273%27%22%3C%3E`", true},
    {"/q?x=a#frag?", "https://portal-velm.invalid/q?x=a", true},
    {"/%zz/%41", "https://portal-velm.invalid/%zz/%41", true},
    {"https://user:pa ss@portal-velm.invalid/a", "https://user:pa%20ss@portal-velm.invalid/a", true},
    {"https://@portal-velm.invalid/a", "https://portal-velm.invalid/a", true},
    {"https://user@/a", "", false},
    {"https://portal-velm.invalid:99999/a", "", false},
    {"https://portal-velm.invalid:44a/a", "", false},
    {"https://porta l.invalid/a", "", false},
    {"https://portal-velm.invalid./a", "https://portal-velm.invalid./a", false},
    {"https://portal%2Dvelm.invalid/a", "https://portal-velm.invalid/a", true},
    {"https://xn--portal-velm.invalid/", "", false},
    {"https://\xef""\xbd""\x90""ortal-velm.invalid/a", "https://portal-velm.invalid/a", true},
    {"https://[::1]/a", "https://[::1]/a", false},
    {"https://[::1/a", "", false},
    {"https://[1:0:0:0:0:0:0:1]:443/", "https://[1::1]/", false},
    {"https://[::ffff:1.2.3.4]/", "https://[::ffff:102:304]/", false},
    {"https://127.1/a", "https://127.0.0.1/a", false},
    {"https://0x7f.0.0.1/a", "https://127.0.0.1/a", false},
    {"https://1.2.3.256/a", "", false},
    {"https://foo.09/a", "", false},
    {"https://%/a", "", false},
    {"https://a^b/a", "", false},
    {"data:text/html,<b>hola</b>", "data:text/html,<b>hola</b>", false},
    {"javascript:alert(1)", "javascript:alert(1)", false},
    {"mailto:a@b.es", "mailto:a@b.es", false},
    {"file:///etc/passwd", "file:///etc/passwd", false},
    {"file://localhost/etc/passwd", "file:///etc/passwd", false},
    // Found by fuzzing: the host was compared with "localhost" before it was lower-cased, so the
    // address did not serialise to one that parses back to itself.
    {"file://lOcalhost//[::0]/", "file:////[::0]/", false},
    {"file://%6Cocalhost/a", "file:///a", false},
    {"blob:https://portal-velm.invalid/uuid", "blob:https://portal-velm.invalid/uuid", true},
    {"foo://x y/", "", false},
    {"foo://x:65536/", "", false},
    {"foo://:1/", "", false},
    {"ftp://portal-velm.invalid/a", "ftp://portal-velm.invalid/a", false},
    {"wss://portal-velm.invalid/a", "wss://portal-velm.invalid/a", false},
    {"https:", "https://portal-velm.invalid/", true},
    {"http:", "", false},
    {"//", "", false},
    {"///", "", false},
    {"/a?", "https://portal-velm.invalid/a?", true},
    {"\x01""/a\x1f""", "https://portal-velm.invalid/a", true},
};

TEST(Route, ResolvesLikeTheUrlStandard) {
    const auto base = parse_base_origin("https://portal-velm.invalid");
    ASSERT_TRUE(base) << base.error().message;
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.ruta);
        const auto url = resolve_route(row.ruta, *base);
        if (row.href[0] == '\0') {
            EXPECT_FALSE(url) << url->href();
            continue;
        }
        ASSERT_TRUE(url) << url.error().message;
        EXPECT_EQ(url->href(), row.href);
        EXPECT_EQ(same_origin(*url, *base), row.same_origin);
        if (row.same_origin && url->special) {
            EXPECT_TRUE(confirm_with_curl(*url)) << "curl reads the address differently";
        }
    }
}

TEST(Route, RedirectTargetsResolveAgainstTheCurrentPage) {
    const auto page = parse_url("https://portal-velm.invalid/formacion/jsp/listado.jsp?x=1", nullptr);
    ASSERT_TRUE(page);
    const struct {
        const char* location;
        const char* href;
    } rows[] = {
        {"detalle.jsp?id=7", "https://portal-velm.invalid/formacion/jsp/detalle.jsp?id=7"},
        {"../inicio.jsp", "https://portal-velm.invalid/formacion/inicio.jsp"},
        {"?pagina=2", "https://portal-velm.invalid/formacion/jsp/listado.jsp?pagina=2"},
        {"/raiz", "https://portal-velm.invalid/raiz"},
        {"https://otro.invalid/", "https://otro.invalid/"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.location);
        const auto url = parse_url(row.location, &*page);
        ASSERT_TRUE(url);
        EXPECT_EQ(url->href(), row.href);
    }
}

TEST(Route, TheBaseMustBeAnHttpsOrigin) {
    EXPECT_TRUE(parse_base_origin("https://portal-velm.invalid/"));
    EXPECT_TRUE(parse_base_origin("https://127.0.0.1:8443"));
    for (const char* bad : {"http://portal-velm.invalid", "https://portal-velm.invalid/a", "https://u@h",
                            "https://h/?q", "portal-velm.invalid", "https://"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(parse_base_origin(bad));
    }
}

TEST(Route, AnotherPortOfTheSameHostIsAnotherOrigin) {
    const auto base = parse_base_origin("https://127.0.0.1:8443");
    ASSERT_TRUE(base);
    const auto same = resolve_route("https://127.0.0.1:8443/x", *base);
    const auto other_port = resolve_route("https://127.0.0.1/x", *base);
    ASSERT_TRUE(same && other_port);
    EXPECT_TRUE(same_origin(*same, *base));
    EXPECT_FALSE(same_origin(*other_port, *base));
}

}  // namespace
}  // namespace morquil::velm
