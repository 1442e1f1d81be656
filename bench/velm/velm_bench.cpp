// Prints figures of the portal transport. Run: velm_bench (takes a few seconds).

#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "fake_portal.hpp"
#include "velm/client.hpp"
#include "velm/decode.hpp"
#include "velm/route.hpp"
#include "velm/sessions.hpp"
#include "velm/trust_anchors.hpp"
#include "velm/velm_request.hpp"

namespace {

using Clock = std::chrono::steady_clock;
using namespace morquil::velm;

// Elapsed time since t0 in milliseconds as a double, read from the steady clock so that changes to
// the system clock do not skew the figures.
double ms_since(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

// Reads /proc/self/statm, whose first two fields are the total and the resident size in pages, and
// turns the resident pages into KiB: with 4096-byte pages each page counts as 4 KiB. If the file
// cannot be read, resident stays 0 and the result is 0.
long rss_kib() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Repeats one fixed line until the text holds at least 4 MiB (4u << 20 = 4,194,304 bytes). It then
// decodes that text ten times as it is, and ten times in its UTF-8 form.
void bench_decode() {
    std::string latin_text;
    for (int i = 0; latin_text.size() < (4u << 20); ++i) latin_text += "<td>Formaci\xF3n para el empleo \x80 a\xF1o</td>\n";
    const std::string& latin = latin_text;
    // The UTF-8 input is the same text converted by decode_windows_1252, with the three-byte UTF-8
    // byte order mark in front of it.
    const std::string utf8 = "\xEF\xBB\xBF" + decode_windows_1252(latin);
    for (const auto& [name, bytes] : {std::pair{"windows-1252", &latin}, std::pair{"UTF-8 (BOM)", &utf8}}) {
        const auto t0 = Clock::now();
        std::size_t out = 0;
        for (int i = 0; i < 10; ++i) out += decode_body(*bytes).size();
        const double ms = ms_since(t0);
        // Throughput is ten inputs' worth of MiB over the elapsed seconds: 4 MiB decoded 10 times
        // in 400 ms gives 10 × 4 / 0.4 = 100 MiB/s. The size printed in brackets is whole MiB,
        // rounded down.
        std::printf("decode %-13s %6.1f MiB/s  (%zu MiB in, 10 runs, %zu bytes out)\n", name,
                    10.0 * static_cast<double>(bytes->size()) / (1 << 20) / (ms / 1000), bytes->size() >> 20, out);
    }
}

// Cycles through the five routes 200,000 times, so each route is resolved 40,000 times. The count
// in brackets is a multiple of 40,000: the routes that resolve and share the base's origin.
void bench_routes() {
    const Url base = *parse_base_origin("https://portal-velm.invalid");
    const char* routes[] = {"/formacion/jsp/listadoCentroformacion.jsp", "formacion/jsp/x.jsp?familia=ADG&p=2",
                            "https://portal-velm.invalid:443/a/./b/../c", "//otro.invalid/x", "?q=caf\xC3\xA9"};
    const int rounds = 200000;
    const auto t0 = Clock::now();
    std::size_t same = 0;
    for (int i = 0; i < rounds; ++i) {
        const auto url = resolve_route(routes[i % 5], base);
        // A route that fails to resolve counts as not on the portal, just as one that resolves to
        // another origin.
        same += url && same_origin(*url, base) ? 1 : 0;
    }
    const double ms = ms_since(t0);
    std::printf("route resolve + origin check: %.0f per second (%d routes, %zu on the portal)\n", rounds / (ms / 1000),
                rounds, same);
}

// The parts run in order against one local fake portal, and later parts rely on earlier ones. The
// reuse loop calls a session made by the first loop, and the connection count printed after the
// redirects covers every part run before it.
void bench_calls() {
    testing::FakePortal portal;
    portal.start();
    // The callback given last answers std::nullopt for every argument.
    ClientOptions options{portal.base_url(), portal.ca_pem(), std::chrono::seconds(10),
                          [](const char*) -> std::optional<std::string> { return std::nullopt; }};
    // A failed call is printed but still counted in the part's average time.
    const auto call = [&](VelmSessions& s, const std::string& id, const char* ruta) {
        auto r = velm_request({{"sessionId", id}, {"ruta", ruta}, {"method", "GET"}}, s, options);
        if (!r) std::printf("  call failed: %s\n", r.error().message.c_str());
    };

    VelmSessions sessions;
    const int fresh = 20;
    auto t0 = Clock::now();
    for (int i = 0; i < fresh; ++i) call(sessions, "nueva-" + std::to_string(i), "/latin");
    std::printf("first call of a new session (client, TLS handshake, %zu trust anchors): %.2f ms\n",
                compiled_trust_anchor_count(), ms_since(t0) / fresh);

    const int reused = 200;
    t0 = Clock::now();
    // "nueva-0" was opened by the first loop, so these calls find its session already in the map.
    for (int i = 0; i < reused; ++i) call(sessions, "nueva-0", "/latin");
    std::printf("later call of the same session (connection kept): %.3f ms\n", ms_since(t0) / reused);

    t0 = Clock::now();
    for (int i = 0; i < 20; ++i) call(sessions, "cadena", "/redirect/9");
    std::printf("nine redirects in a row within the origin: %.2f ms per chain (%d connections in all)\n",
                ms_since(t0) / 20, portal.connections_accepted());

    // A separate map, so the RSS growth counts only these 300 new sessions. For example, +3000 KiB
    // over 300 sessions prints 10.0 KiB per session; any other allocation made meanwhile is
    // counted too.
    VelmSessions many;
    const int count = 300;
    const long before = rss_kib();
    for (int i = 0; i < count; ++i) call(many, "op-" + std::to_string(i), "/latin");
    const long after = rss_kib();
    std::printf("memory: %d sessions, each with its idle connection kept: +%ld KiB RSS, %.1f KiB per session\n",
                count, after - before, static_cast<double>(after - before) / count);
    portal.stop();
}

}  // namespace

int main() {
    // With SIGPIPE ignored, writing to a socket the peer has closed returns an error instead of
    // ending the process.
    std::signal(SIGPIPE, SIG_IGN);
    // Runs once, before any benchmark makes a call.
    global_init();
    bench_decode();
    bench_routes();
    bench_calls();
}
