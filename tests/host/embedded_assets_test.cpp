/*
 * Checks the asset table compiled into the binary against the dist folder, and checks that the
 * entry and landing pages are served from it. A key is "/" plus the file's path relative to dist
 * with forward slashes. Each entry must decompress to exactly the bytes of that file on disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "assets/page_request.hpp"

namespace fs = std::filesystem;
using namespace morquil::assets;

namespace {
std::string read(const fs::path& path) {
    // Binary mode, so the bytes compared are the file's bytes with no newline translation.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream data;
    data << in.rdbuf();
    return data.str();
}
}  // namespace

// The table compiled into the program holds exactly the files of dist/, each decompressing to its bytes.
TEST(EmbeddedAssets, EveryFileDecompressesToTheBytesOfDist) {
    const fs::path dist = MORQUIL_DIST_DIR;
    // Several builds share dist/: one built after this binary is not the one it embeds.
    if (fs::last_write_time(dist / "app.html") > fs::last_write_time("/proc/self/exe")) {
        GTEST_SKIP() << "dist/ was rebuilt after this test binary; build again to compare";
    }
    std::set<std::string> on_disk;
    for (const auto& item : fs::recursive_directory_iterator(dist)) {
        if (!item.is_regular_file()) continue;
        std::string key = "/";
        key.append(fs::relative(item.path(), dist).generic_string());
        on_disk.insert(std::move(key));
    }
    const auto store = PageAssetStore::embedded();
    std::set<std::string> embedded;
    std::size_t compressed = 0, plain = 0;
    for (const auto& entry : store.entries()) {
        SCOPED_TRACE(std::string(entry.key));
        embedded.insert(std::string(entry.key));
        auto bytes = decompress(entry);
        ASSERT_TRUE(bytes);
        EXPECT_EQ(*bytes, read(dist / std::string(entry.key).substr(1)));
        compressed += entry.compressed.size();
        plain += bytes->size();
    }
    EXPECT_EQ(embedded, on_disk);
    // The table as a whole must be smaller than the plain files it holds.
    EXPECT_LT(compressed, plain);
    std::printf("embedded %zu files: %zu bytes compressed for %zu plain\n", embedded.size(), compressed, plain);
}

TEST(EmbeddedAssets, EntryAndLandingPagesAreThere) {
    const auto store = PageAssetStore::embedded();
    ASSERT_NE(store.find("/app.html"), nullptr);
    ASSERT_NE(store.find("/index.html"), nullptr);
    const auto entry = answer_page_request(store, "morquil://localhost/app.html?x#y");
    EXPECT_EQ(entry.content_type, "text/html");
    EXPECT_NE(entry.body.find("<div id=\"root\">"), std::string::npos);
    // A missing asset is answered with the landing page, typed text/html.
    const auto missing = answer_page_request(store, "morquil://localhost/assets/x.js");
    EXPECT_EQ(missing.content_type, "text/html");
    EXPECT_EQ(missing.body, *decompress(*store.find("/index.html")));
}
