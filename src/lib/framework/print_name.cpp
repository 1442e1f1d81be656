/*
 * Turns the file name a page gives for a print into a bare base name. A byte walk over checked
 * UTF-8 replaces, skips and cuts characters, and the result is then trimmed and loses a ".pdf"
 * ending.
 */
#include "framework/print_name.hpp"

#include <nlohmann/json.hpp>

#include "base/utf8.hpp"

namespace morquil::framework {

namespace {

constexpr std::size_t kMaxBytes = 120;

// Length of the UTF-8 sequence that starts with this byte, in text already checked to be UTF-8.
std::size_t sequence_length(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    return 4;
}

bool ends_with_pdf(const std::string& name) {
    if (name.size() < 4) return false;
    std::string tail = name.substr(name.size() - 4);
    for (char& c : tail) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return tail == ".pdf";
}

void trim_end(std::string& name) {
    while (!name.empty() && (name.back() == ' ' || name.back() == '.')) name.pop_back();
}

}  // namespace

std::string safe_print_basename(std::string_view name) {
    // Text that base::to_valid_utf8 would change is refused whole, so the walk below only meets
    // well-formed sequences.
    if (base::to_valid_utf8(name) != name) return {};
    std::string out;
    for (std::size_t i = 0; i < name.size();) {
        const auto lead = static_cast<unsigned char>(name[i]);
        const std::size_t n = sequence_length(lead);
        // Cuts before a character that would pass 120 bytes, never inside one: a two-byte letter
        // with 119 bytes taken would make 121, so the name ends there.
        if (out.size() + n > kMaxBytes) break;
        if (n == 1) {
            const bool unsafe = lead < 0x20 || lead == 0x7F || lead == '/' || lead == '\\';
            const bool leading = out.empty() && (lead == '.' || lead == ' ');
            if (!leading) out.push_back(unsafe ? '_' : static_cast<char>(lead));
        } else {
            out.append(name.substr(i, n));
        }
        i += n;
    }
    trim_end(out);
    // Trimmed before and after: "Informe.PDF ." loses " ." to become "Informe.PDF", then
    // "Informe".
    if (ends_with_pdf(out)) out.resize(out.size() - 4);
    trim_end(out);
    return out;
}

std::string print_basename_from(std::string_view json) {
    const auto doc = nlohmann::json::parse(json, nullptr, false);
    if (!doc.is_object()) return {};
    const auto it = doc.find("file_name");
    if (it == doc.end() || !it->is_string()) return {};
    return safe_print_basename(it->get<std::string>());
}

}  // namespace morquil::framework
