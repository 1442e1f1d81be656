/*
 * Tests the download path from the web view to the page. A suggested name is reduced to a plain
 * file name, and a free path is picked beside existing files. The DownloadLedger pairs the web
 * view's events for one URI with the page's question, so that in each order tested every question
 * gets one answer. The remaining tests fix the Spanish failure messages, the JSON shape of the
 * question and the reply, and the navigation rule for each kind of address.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/downloads.hpp"

using namespace morquil::framework;
using morquil::ErrorCode;
using morquil::make_error;
using morquil::Result;

TEST(Downloads, SafeNames) {
    struct Row {
        const char* suggested;
        const char* name;
    };
    // Only the last path element survives, split on either slash or backslash. Leading dots,
    // trailing dots and blanks, and control characters are dropped, and a name left empty becomes
    // "descarga".
    constexpr Row rows[] = {
        {"copia_morquil_2026-01-05.json", "copia_morquil_2026-01-05.json"},
        {"CV Ana Pérez.pdf", "CV Ana Pérez.pdf"},
        {"../../.bashrc", "bashrc"},
        {"/etc/passwd", "passwd"},
        {"..\\..\\win.ini", "win.ini"},
        {"a/b/c.txt", "c.txt"},
        {"..", "descarga"},
        {"", "descarga"},
        {"   ", "descarga"},
        {"name\n\twith\x01" "controls.txt", "namewithcontrols.txt"},
        {"trailing. ", "trailing"},
        {".hidden", "hidden"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.suggested);
        EXPECT_EQ(safe_download_name(row.suggested), row.name);
    }
}

TEST(Downloads, NeverOverwrites) {
    const std::filesystem::path folder = "/home/u/Descargas";
    std::set<std::filesystem::path> present = {folder / "copia.json", folder / "copia (1).json", folder / "README"};
    const auto exists = [&](const std::filesystem::path& p) { return present.contains(p); };
    EXPECT_EQ(unique_download_path(folder, "nueva.json", exists), folder / "nueva.json");
    // copia.json and copia (1).json are taken, so the counter goes on to (2). The number goes
    // before the extension, and README, which has no extension, gets " (1)" at the end.
    EXPECT_EQ(unique_download_path(folder, "copia.json", exists), folder / "copia (2).json");
    EXPECT_EQ(unique_download_path(folder, "README", exists), folder / "README (1)");
    // archivo.tar.gz is not present, so the name is returned as is.
    EXPECT_EQ(unique_download_path(folder, "archivo.tar.gz", exists), folder / "archivo.tar.gz");
}

// What the page is told about one download, for each order in which the web view's events and
// the page's question can come.
TEST(Downloads, LedgerAnswersOnceWhateverTheOrder) {
    const std::string uri = "blob:morquil://localhost/1";
    const std::filesystem::path written = "/home/u/Descargas/CV_Ana_Docente (1).pdf";
    const std::string saved = "CV_Ana_Docente (1).pdf en /home/u/Descargas";
    const std::string unwritable = "no se pudo escribir en la carpeta /home/u/Descargas";
    struct Row {
        const char* name;
        std::vector<std::string_view> steps;
        std::vector<std::string> answers;
    };
    // give_up is the bound for a download that has not started. After it, a question is told the
    // download never began, even if a start comes later. A download that had already started is
    // still answered when it finishes, and with no question asked nothing is told.
    const Row rows[] = {
        {"asked before the start", {"ask", "start", "finish"}, {saved}},
        {"asked after the end", {"start", "finish", "ask"}, {saved}},
        {"asked while it runs", {"start", "ask", "finish"}, {saved}},
        {"failed, asked before", {"ask", "start", "fail", "finish"}, {unwritable}},
        {"failed, asked after", {"start", "fail", "finish", "ask"}, {unwritable}},
        {"never started", {"ask", "give_up"}, {"la descarga no llegó a empezar"}},
        {"the bound passes while it runs", {"ask", "start", "give_up", "finish"}, {saved}},
        {"starts after the bound", {"ask", "give_up", "start", "finish"}, {"la descarga no llegó a empezar"}},
        {"not asked yet", {"start", "finish"}, {}},
        {"asked twice while it runs", {"start", "ask", "ask", "finish"}, {saved, saved}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        DownloadLedger ledger;
        std::vector<std::string> answers;
        const auto note = [&](const Result<SavedDownload>& outcome) {
            answers.push_back(outcome ? outcome->name + " en " + outcome->folder : outcome.error().message);
        };
        for (const auto step : row.steps) {
            if (step == "ask") ledger.ask(uri, note);
            if (step == "start") ledger.started(uri);
            // A destination failure names the folder of the intended file, not the file itself,
            // and this message is what the later finish reports.
            if (step == "fail") ledger.failed(uri, DownloadFailure::destination, "/home/u/Descargas/CV_Ana_Docente.pdf");
            if (step == "finish") ledger.finished(uri, written);
            if (step == "give_up") ledger.give_up(uri);
        }
        EXPECT_EQ(answers, row.answers);
    }
}

TEST(Downloads, LedgerKeepsDownloadsOfOthersOnlyUpToItsBound) {
    DownloadLedger ledger;
    const auto uri = [](std::size_t n) { return "blob:morquil://localhost/" + std::to_string(n); };
    // Finishing kKeptEnded + 8 downloads that nobody asked about leaves only kKeptEnded of them.
    // The newest is among those kept, as the question below shows.
    for (std::size_t n = 0; n < DownloadLedger::kKeptEnded + 8; ++n) {
        ledger.started(uri(n));
        ledger.finished(uri(n), "/d/copia.json");
    }
    EXPECT_EQ(ledger.size(), DownloadLedger::kKeptEnded);
    std::string newest;
    // r is dereferenced without a check, so this relies on the newest download still being in the
    // ledger.
    ledger.ask(uri(DownloadLedger::kKeptEnded + 7), [&](const Result<SavedDownload>& r) { newest = r->name; });
    EXPECT_EQ(newest, "copia.json");
    EXPECT_EQ(ledger.size(), DownloadLedger::kKeptEnded - 1);  // told once, then forgotten
}

TEST(Downloads, FailureReasons) {
    struct Row {
        DownloadFailure failure;
        const char* destination;
        const char* message;
    };
    const Row rows[] = {
        {DownloadFailure::destination, "/home/u/Descargas/copia.json", "no se pudo escribir en la carpeta /home/u/Descargas"},
        {DownloadFailure::destination, "", "no se pudo escribir en la carpeta de descargas"},
        {DownloadFailure::cancelled, "/d/x", "la descarga se canceló"},
        {DownloadFailure::other, "", "la descarga falló antes de escribir el archivo"},
        {DownloadFailure::not_started, "", "la descarga no llegó a empezar"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.message);
        EXPECT_EQ(download_failure_message(row.failure, row.destination), row.message);
    }
}

TEST(Downloads, QuestionAndReplyAreJson) {
    EXPECT_EQ(asked_download(R"({"url":"blob:morquil://localhost/1"})"), "blob:morquil://localhost/1");
    // Each rejected input breaks one rule: not JSON, not an object, an empty url, a url that is
    // not a string, or a different key.
    for (const char* bad : {"", "blob:x", "[]", R"({"url":""})", R"({"url":7})", R"({"uri":"blob:x"})"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(asked_download(bad), std::nullopt);
    }
    // a name is data in the reply, whatever it holds
    const auto reply = nlohmann::json::parse(download_reply(SavedDownload{"a\"b</script>'.pdf", "/d"}));
    EXPECT_EQ(reply, (nlohmann::json{{"ok", true}, {"payload", {{"name", "a\"b</script>'.pdf"}, {"folder", "/d"}}}}));
    const auto refused = nlohmann::json::parse(download_reply(make_error(ErrorCode::internal, "la descarga se canceló")));
    EXPECT_EQ(refused, (nlohmann::json{{"ok", false}, {"payload", "la descarga se canceló"}}));
}

#include "framework/navigation.hpp"

TEST(Navigation, OnlyWebAddressesReplaceThePage) {
    struct Row {
        const char* uri;
        NavigationRule rule;
    };
    // An upper-case MAILTO is matched too. file, ftp and anything without a known scheme are
    // ignored rather than opened or sent outside.
    constexpr Row rows[] = {
        {"morquil://localhost/app.html", NavigationRule::allow},
        {"https://correo.example/compose", NavigationRule::allow},
        {"about:blank", NavigationRule::allow},
        {"about:srcdoc", NavigationRule::allow},
        {"blob:morquil://localhost/1-2", NavigationRule::allow},
        {"mailto:centro@example.org", NavigationRule::open_outside},
        {"MAILTO:centro@example.org", NavigationRule::open_outside},
        {"tel:+34911234567", NavigationRule::open_outside},
        {"file:///home/u/copia.json", NavigationRule::ignore},
        {"ftp://x/y", NavigationRule::ignore},
        {"nonsense", NavigationRule::ignore},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.uri);
        EXPECT_EQ(navigation_rule(row.uri), row.rule);
    }
}
