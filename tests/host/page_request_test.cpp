/*
 * Tests answer_page_request and its helpers against FakeStore, a small table of entries compressed
 * with Brotli at test time. A request URI is cut to a path, then to a lookup key, then looked up.
 * An added .html and a folder's index.html are also tried, and the landing page /index.html is the
 * last fallback. The type comes from the content or the extension, and .svg always keeps its own
 * type. The tests fix status, body, type and headers, path and key forms, type sniffing, UTF-8
 * repair, and the 500 answer of an empty store.
 */
#include <brotli/encode.h>
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "assets/page_request.hpp"
#include "base/utf8.hpp"

using namespace morquil::assets;

namespace {

// A small page table compressed at test time, shaped like the built page.
class FakeStore {
public:
    FakeStore() {
        add("/app.html", "<!doctype html>\n<html lang=\"es\"><head><title>Morquil</title></head><body></body></html>");
        add("/assets/app-x.js", "export const x = 1;\n");
        add("/assets/app-x.css", "body{margin:0}\n");
        add("/assets/pdf.worker.min-DEtVeC4l.mjs", "self.onmessage = () => {};\n");
        add("/assets/data.json", "{\"a\":1}");
        add("/favicon.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"></svg>");
        add("/icons.svg", "<?xml version=\"1.0\"?><svg></svg>");
        add("/index.html", "<!DOCTYPE html><html><body>landing</body></html>");
        add("/notes.txt", "plain words");
        add("/img/logo.png", std::string("\x89PNG\r\n\x1A\n", 8) + "rest");
        add("/docs/index.html", "<html><body>docs</body></html>");
        add("/caf\xC3\xA9.txt", "accented");
        // Entries are sorted by key after all the adds, so the store is handed them in key order.
        std::sort(entries_.begin(), entries_.end(), [](const AssetEntry& a, const AssetEntry& b) { return a.key < b.key; });
    }
    PageAssetStore store() const { return PageAssetStore(entries_); }

private:
    void add(std::string key, const std::string& plain) {
        // The buffer is the encoder's worst-case size plus a margin. size goes in as the capacity
        // and comes back as the number of bytes written, which is what resize keeps.
        std::string out(BrotliEncoderMaxCompressedSize(plain.size()) + 16, '\0');
        std::size_t size = out.size();
        BrotliEncoderCompress(5, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_TEXT, plain.size(),
                              reinterpret_cast<const std::uint8_t*>(plain.data()), &size,
                              reinterpret_cast<std::uint8_t*>(out.data()));
        out.resize(size);
        keys_.push_back(std::move(key));
        data_.push_back(std::move(out));
        // AssetEntry points into keys_ and data_. Those are deques because adding at the back of a
        // deque leaves references to its earlier elements valid, which a growing vector would not.
        entries_.push_back(AssetEntry{keys_.back(), {reinterpret_cast<const std::uint8_t*>(data_.back().data()),
                                                     data_.back().size()}, plain.size()});
    }
    std::deque<std::string> keys_, data_;  // stable addresses
    std::vector<AssetEntry> entries_;
};

struct Row {
    const char* name;
    const char* uri;
    const char* body_has;  // a piece of the file that must answer
    const char* type;
};

// Any miss, including a path that climbs with "..", plain or percent-encoded, answers with the
// landing page. It is typed from its content, except for a .svg path, which keeps image/svg+xml.
constexpr Row kRows[] = {
    // the entry document, with and without decorations
    {"entry", "morquil://localhost/app.html", "<title>Morquil", "text/html"},
    {"query and fragment cut", "morquil://localhost/app.html?x#y", "<title>Morquil", "text/html"},
    {"fragment only", "morquil://localhost/app.html#/x?y", "<title>Morquil", "text/html"},
    {"trailing slash", "morquil://localhost/app.html/", "<title>Morquil", "text/html"},
    {"second lookup adds .html", "morquil://localhost/app", "<title>Morquil", "text/html"},
    // the landing page
    {"root", "morquil://localhost/", "landing", "text/html"},
    {"bare origin", "morquil://localhost", "landing", "text/html"},
    {"bare origin with query", "morquil://localhost?x=1", "landing", "text/html"},
    {"folder index", "morquil://localhost/docs", "docs", "text/html"},
    // missing files: the landing page, typed from its content
    {"missing script", "morquil://localhost/assets/x.js", "landing", "text/html"},
    {"missing module", "morquil://localhost/assets/nope.mjs", "landing", "text/html"},
    {"missing svg keeps its type", "morquil://localhost/assets/nope.svg", "landing", "image/svg+xml"},
    {"climbing out stays inside", "morquil://localhost/../../etc/passwd", "landing", "text/html"},
    {"encoded climb", "morquil://localhost/%2e%2e/%2e%2e/etc/passwd", "landing", "text/html"},
    // types from the extension
    {"script", "morquil://localhost/assets/app-x.js", "export const", "text/javascript"},
    {"module worker", "morquil://localhost/assets/pdf.worker.min-DEtVeC4l.mjs", "onmessage", "text/javascript"},
    {"style sheet", "morquil://localhost/assets/app-x.css", "margin", "text/css"},
    {"json", "morquil://localhost/assets/data.json", "\"a\"", "application/json"},
    {"text", "morquil://localhost/notes.txt", "plain", "text/plain"},
    // svg without a look at the content, even where the content looks like markup
    {"favicon", "morquil://localhost/favicon.svg", "<svg", "image/svg+xml"},
    {"sprite", "morquil://localhost/icons.svg", "<svg", "image/svg+xml"},
    // content first
    {"png by its signature", "morquil://localhost/img/logo.png", "PNG", "image/png"},
    // path forms
    {"double slashes", "morquil://localhost//assets//app-x.js", "export const", "text/javascript"},
    {"backslash separates", "morquil://localhost/assets%5Capp-x.js", "export const", "text/javascript"},
    {"percent-encoded UTF-8", "morquil://localhost/caf%C3%A9.txt", "accented", "text/plain"},
    {"percent-encoded letters", "morquil://localhost/%61pp.html", "<title>Morquil", "text/html"},
};

}  // namespace

TEST(PageRequest, RulesTable) {
    const FakeStore fake;
    const auto store = fake.store();
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.name);
        const auto response = answer_page_request(store, row.uri);
        // Every row answers 200, misses included, since they are served the landing page. The only
        // header allows the app's own origin, and no Content-Security-Policy is sent.
        EXPECT_EQ(response.status, 200);
        EXPECT_NE(response.body.find(row.body_has), std::string::npos) << response.body;
        EXPECT_EQ(response.content_type, row.type);
        ASSERT_EQ(response.headers.size(), 1u);
        EXPECT_EQ(response.headers[0].first, "Access-Control-Allow-Origin");
        EXPECT_EQ(response.headers[0].second, "morquil://localhost");
        for (const auto& [name, value] : response.headers) {
            EXPECT_EQ(name.find("Content-Security-Policy"), std::string::npos);
        }
    }
}

TEST(PageRequest, PathRules) {
    struct PathRow {
        const char* uri;
        const char* path;
        const char* key;
    };
    // request_path drops the query and fragment, percent-decodes, puts the replacement character
    // in place of invalid UTF-8, keeps a bad escape as it is, trims a trailing slash, and turns
    // the root into index.html. lookup_key then adds a leading slash and collapses doubled
    // slashes: "a//b" becomes "/a/b".
    constexpr PathRow rows[] = {
        {"morquil://localhost", "index.html", "/index.html"},
        {"morquil://localhost/", "index.html", "/index.html"},
        {"morquil://localhost/a/b/", "a/b", "/a/b"},
        {"morquil://localhost/a//b", "a//b", "/a/b"},
        {"morquil://localhost/a%20b", "a b", "/a b"},
        {"morquil://localhost/%FF", "\xEF\xBF\xBD", "/\xEF\xBF\xBD"},  // invalid UTF-8 replaced
        {"morquil://localhost/%zz", "%zz", "/%zz"},                     // not an escape: kept
        {"morquil://localhost/x?y#z", "x", "/x"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.uri);
        EXPECT_EQ(request_path(row.uri), row.path);
        EXPECT_EQ(lookup_key(request_path(row.uri)), row.key);
    }
}

TEST(PageRequest, ContentTypes) {
    struct TypeRow {
        const char* path;
        std::string content;
        const char* type;
    };
    // Markup at the start, after any blanks, makes text/html whatever the extension, except for
    // .svg. "<htmlx" is not markup, because the tag name must end in a blank or ">". An unknown
    // extension such as .weird gives text/html, while .bin and no extension give
    // application/octet-stream. Byte signatures for gif, pdf and icon win over .txt.
    const TypeRow rows[] = {
        {"a.js", "  \n<!DOCTYPE html><p>", "text/html"},  // markup after white space wins over the extension
        {"a.js", "<html>", "text/html"},
        {"a.js", "<!-- comment -->", "text/html"},
        {"a.js", "<htmlx", "text/javascript"},  // not followed by a blank or ">"
        {"a.css", "<b>bold</b>", "text/html"},
        {"a.less", "x", "text/css"},
        {"a.csv", "a,b", "text/csv"},
        {"a.ico", "x", "image/vnd.microsoft.icon"},
        {"a.jsonld", "{}", "application/ld+json"},
        {"a.mp4", "x", "video/mp4"},
        {"a.rtf", "x", "application/rtf"},
        {"a.bin", "x", "application/octet-stream"},
        {"noextension", "x", "application/octet-stream"},
        {"a.weird", "x", "text/html"},
        {"a.svg", "\x89PNG\r\n\x1A\n", "image/svg+xml"},
        {"a.txt", std::string("GIF89a", 6), "image/gif"},
        {"a.txt", std::string("%PDF-1.7", 8), "application/pdf"},
        {"a.txt", std::string("\x00\x00\x01\x00", 4), "image/vnd.microsoft.icon"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.path) + " / " + row.content);
        EXPECT_EQ(content_type_for(row.path, row.content), row.type);
    }
}

TEST(PageRequest, Utf8Repair) {
    EXPECT_EQ(morquil::base::to_valid_utf8("abc \xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"), "abc \xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80");
    EXPECT_EQ(morquil::base::to_valid_utf8("a\xFF" "b"), "a\xEF\xBF\xBD" "b");
    // A stray byte or a truncated sequence gives one replacement character. A surrogate encoding
    // or an overlong form gives one replacement per byte.
    EXPECT_EQ(morquil::base::to_valid_utf8("\xE2\x82"), "\xEF\xBF\xBD");          // truncated sequence: one replacement
    EXPECT_EQ(morquil::base::to_valid_utf8("\xED\xA0\x80"), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");  // surrogate
    EXPECT_EQ(morquil::base::to_valid_utf8("\xC0\xAF"), "\xEF\xBF\xBD\xEF\xBF\xBD");  // overlong
}

TEST(PageRequest, EmptyStoreAnswers500) {
    // An empty store has no landing page to fall back to, so the answer is 500, with a message
    // naming the path without its leading slash.
    const PageAssetStore empty(std::span<const AssetEntry>{});
    const auto response = answer_page_request(empty, "morquil://localhost/x.js");
    EXPECT_EQ(response.status, 500);
    EXPECT_EQ(response.body, "asset not found: x.js");
}
