#include "app/single_instance.hpp"

#include <cstdint>

namespace morquil::app {

namespace {

// FNV-1a, 64 bits: stable from one run and one build to the next, which the name must be.
std::uint64_t fnv1a(std::string_view text) {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ull;
    }
    return hash;
}

}  // namespace

std::string instance_id(std::string_view identifier, std::string_view folder, std::string_view default_folder) {
    std::string id(identifier);
    if (folder == default_folder) return id;
    // An element of an application id may not begin with a digit: "d" and 16 hex digits.
    constexpr char kHex[] = "0123456789abcdef";
    std::string element = "d";
    const std::uint64_t hash = fnv1a(folder);
    for (int shift = 60; shift >= 0; shift -= 4) element += kHex[(hash >> shift) & 0xf];
    return id + "." + element;
}

std::string already_running_line(std::string_view folder) {
    return "morquil: Morquil is already running on the data folder " + std::string(folder) +
           " (its lock is held); this start ends without a second window\n";
}

}  // namespace morquil::app
