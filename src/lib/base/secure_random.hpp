#pragma once

// Bytes from the system's cryptographic random source (getrandom, retried when interrupted).

#include <array>
#include <cstdint>
#include <span>

#include "framework/result.hpp"

namespace morquil::base {

Result<void> fill_secure_random(std::span<std::uint8_t> out);

template <std::size_t N>
Result<std::array<std::uint8_t, N>> secure_random_bytes() {
    std::array<std::uint8_t, N> bytes{};
    if (auto filled = fill_secure_random(bytes); !filled) return filled.error();
    return bytes;
}

}  // namespace morquil::base
