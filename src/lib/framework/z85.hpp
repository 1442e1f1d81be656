#pragma once

// Z85 (ZeroMQ RFC 32): four bytes become five printable characters.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace morquil::framework {

// Empty result when the input length is not a multiple of four.
std::optional<std::string> z85_encode(std::span<const std::uint8_t> bytes);

}  // namespace morquil::framework
