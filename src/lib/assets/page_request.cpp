/*
 * Answers a web-view request for the page's origin from the compiled-in asset table.
 * answer_page_request normalises the URI with request_path, turns it into table keys with
 * lookup_key and tries them in a fixed order, then decompresses the first hit. HTML entries are
 * repaired to valid UTF-8, and content_type_for chooses the type from the ".svg" suffix, then the
 * bytes' signature, then the extension. A missing entry or a failed decompression becomes a
 * plain-text 500 response.
 */
#include "assets/page_request.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>

#include "base/percent_decode.hpp"
#include "base/utf8.hpp"

namespace morquil::assets {

namespace {

bool starts_with_at(std::string_view text, std::size_t at, std::string_view prefix) {
    return text.size() >= at + prefix.size() && text.substr(at, prefix.size()) == prefix;
}

// HTML markup that starts like a document, comment or common element, compared without case and
// followed by a blank or ">" (the HTML rows of the WHATWG MIME sniffing table).
bool looks_like_html(std::string_view content) {
    static constexpr std::array<std::string_view, 17> kTags = {
        "<!DOCTYPE HTML", "<HTML", "<HEAD", "<SCRIPT", "<IFRAME", "<H1", "<DIV", "<FONT", "<TABLE",
        "<A", "<STYLE", "<TITLE", "<B", "<BODY", "<BR", "<P", "<!--"};
    // Leading tab, newline, form feed, carriage return and space are skipped first, so "  <html>"
    // is compared from index 2.
    std::size_t start = 0;
    while (start < content.size() &&
           (content[start] == '\t' || content[start] == '\n' || content[start] == '\f' || content[start] == '\r' ||
            content[start] == ' ')) {
        ++start;
    }
    for (const auto tag : kTags) {
        // One byte past the tag must exist for the terminator test, so a text that is exactly "<P"
        // is skipped rather than read past its end.
        if (content.size() < start + tag.size() + 1) continue;
        bool same = true;
        for (std::size_t i = 0; i < tag.size() && same; ++i) {
            same = std::toupper(static_cast<unsigned char>(content[start + i])) == static_cast<unsigned char>(tag[i]);
        }
        const char after = content[start + tag.size()];
        // Only the content side is upper-cased, so "<Html " matches "<HTML"; "<BODY>" does not
        // match "<B" because "O" follows it, and it is caught by the "<BODY" row instead.
        if (same && (after == ' ' || after == '>')) return true;
    }
    return false;
}

struct Signature {
    std::size_t offset;
    std::string_view magic;
    std::string_view type;
};

// Binary formats known by their magic numbers; none of them is plain text.
constexpr std::string_view operator""_b(const char* s, std::size_t n) { return {s, n}; }
// The _b literal keeps the full length n, so rows with embedded zero bytes are compared in full
// rather than cut at the first zero. Rows are tried in order and the first match wins.
constexpr std::array kSignatures = {
    Signature{0, "\x89PNG\r\n\x1A\n"_b, "image/png"},
    Signature{0, "\xFF\xD8\xFF"_b, "image/jpeg"},
    Signature{0, "GIF87a"_b, "image/gif"},
    Signature{0, "GIF89a"_b, "image/gif"},
    Signature{8, "WEBP"_b, "image/webp"},
    Signature{0, "\x00\x00\x01\x00"_b, "image/vnd.microsoft.icon"},
    Signature{0, "BM"_b, "image/bmp"},
    Signature{0, "%PDF-"_b, "application/pdf"},
    Signature{0, "PK\x03\x04"_b, "application/zip"},
    Signature{0, "\x1F\x8B"_b, "application/gzip"},
    Signature{0, "Rar!\x1A\x07"_b, "application/vnd.rar"},
    Signature{0, "7z\xBC\xAF\x27\x1C"_b, "application/x-7z-compressed"},
    Signature{0, "wOFF"_b, "font/woff"},
    Signature{0, "wOF2"_b, "font/woff2"},
    Signature{0, "OTTO"_b, "font/otf"},
    Signature{0, "\x00\x01\x00\x00\x00"_b, "font/ttf"},
    Signature{4, "ftyp"_b, "video/mp4"},
    Signature{0, "\x1A\x45\xDF\xA3"_b, "video/webm"},
    Signature{0, "OggS"_b, "audio/ogg"},
    Signature{0, "ID3"_b, "audio/mpeg"},
    Signature{0, "fLaC"_b, "audio/x-flac"},
    Signature{0, "\x00\x61\x73\x6D"_b, "application/wasm"},
    Signature{0, "\x7F" "ELF"_b, "application/x-executable"},
    Signature{0, "MZ"_b, "application/vnd.microsoft.portable-executable"},
};

std::string_view sniff(std::string_view content) {
    if (looks_like_html(content)) return "text/html";
    for (const auto& s : kSignatures) {
        if (starts_with_at(content, s.offset, s.magic)) {
            // RIFF containers: WEBP only with its RIFF header.
            if (s.offset == 8 && !starts_with_at(content, 0, "RIFF")) continue;
            return s.type;
        }
    }
    return {};
}

std::string_view type_from_extension(std::string_view path) {
    const auto dot = path.rfind('.');
    // A path with no dot gets "application/octet-stream"; otherwise the text after the last dot is
    // matched exactly and case-sensitively, so "app.min.js" yields "js" and text/javascript.
    if (dot == std::string_view::npos) return "application/octet-stream";
    const std::string_view ext = path.substr(dot + 1);
    struct Row {
        std::string_view ext, type;
    };
    static constexpr std::array<Row, 16> kTable = {{
        {"css", "text/css"},   {"less", "text/css"},
        {"sass", "text/css"},  {"styl", "text/css"},
        {"csv", "text/csv"},   {"html", "text/html"},
        {"ico", "image/vnd.microsoft.icon"},
        {"js", "text/javascript"}, {"mjs", "text/javascript"},
        {"json", "application/json"}, {"jsonld", "application/ld+json"},
        {"mp4", "video/mp4"},  {"rtf", "application/rtf"},
        {"svg", "image/svg+xml"}, {"txt", "text/plain"},
        {"bin", "application/octet-stream"},
    }};
    for (const auto& row : kTable) {
        if (row.ext == ext) return row.type;
    }
    return "text/html";
}

}  // namespace

std::string request_path(std::string_view uri) {
    const auto cut = uri.find_first_of("?#");
    if (cut != std::string_view::npos) uri = uri.substr(0, cut);
    // What follows the origin: after "scheme://authority".
    std::string_view path;
    if (const auto scheme_end = uri.find("://"); scheme_end != std::string_view::npos) {
        const auto slash = uri.find('/', scheme_end + 3);
        path = slash == std::string_view::npos ? std::string_view{} : uri.substr(slash);
    } else {
        path = uri;
    }
    if (path.ends_with('/')) path.remove_suffix(1);
    // Decoding comes after the query cut, so an escaped "?" stays part of the path instead of
    // truncating it.
    std::string decoded = base::to_valid_utf8(base::percent_decode(path));
    if (decoded.empty()) return "index.html";
    if (decoded.front() == '/') decoded.erase(0, 1);
    return decoded;
}

std::string lookup_key(std::string_view path) {
    std::string key;
    std::size_t start = 0;
    // The bound is inclusive so the final segment, which has no separator after it, is still
    // appended: "a\\b//c" gives "/a/b/c", and "" or "//" give "/".
    while (start <= path.size()) {
        auto end = path.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = path.size();
        if (end > start) {
            key += '/';
            key.append(path.substr(start, end - start));
        }
        start = end + 1;
    }
    return key.empty() ? std::string("/") : key;
}

std::string content_type_for(std::string_view requested_path, std::string_view content) {
    // The suffix decides SVG before any sniffing. Sniffed content then outranks the extension, so
    // PNG bytes requested as "logo.txt" are typed image/png.
    if (requested_path.ends_with(".svg")) return "image/svg+xml";
    if (const auto sniffed = sniff(content); !sniffed.empty()) return std::string(sniffed);
    return std::string(type_from_extension(requested_path));
}

PageResponse answer_page_request(const PageAssetStore& store, std::string_view uri, std::string_view origin) {
    const std::string path = request_path(uri);
    const AssetEntry* entry = nullptr;
    // For "docs" the keys tried are "/docs", "/docs.html", "/docs/index.html", then "/index.html".
    // The first found wins, so the 500 below happens only when the store lacks "/index.html".
    for (const std::string& candidate :
         {lookup_key(path), lookup_key(path + ".html"), lookup_key(path + "/index.html"), lookup_key("index.html")}) {
        entry = store.find(candidate);
        if (entry) break;
    }
    PageResponse response;
    if (!entry) {
        response.status = 500;
        response.content_type = "text/plain";
        response.body = "asset not found: " + path;
        return response;
    }
    auto plain = decompress(*entry);
    if (!plain) {
        response.status = 500;
        response.content_type = "text/plain";
        response.body = plain.error().message;
        return response;
    }
    response.body = std::move(plain).value();
    if (entry->key.ends_with(".html")) response.body = base::to_valid_utf8(response.body);
    response.content_type = content_type_for(path, response.body);
    response.headers.emplace_back("Access-Control-Allow-Origin", std::string(origin));
    return response;
}

}  // namespace morquil::assets
