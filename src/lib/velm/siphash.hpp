#pragma once
// SipHash-2-4 with a 128-bit key: the keyed hash of the session map, so that ids chosen by the
// page cannot be crafted to collide.

#include <cstdint>
#include <string_view>

namespace morquil::velm {

std::uint64_t siphash24(std::uint64_t k0, std::uint64_t k1, std::string_view data) noexcept;

}  // namespace morquil::velm
