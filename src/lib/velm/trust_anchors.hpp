#pragma once
// The root certificates compiled into the program (PEM), from the build's CA bundle plus the
// optional VELM_EXTRA_CA_FILE. The system's certificate store is never consulted.

#include <cstddef>
#include <string_view>

namespace morquil::velm {
std::string_view compiled_trust_anchors() noexcept;
std::size_t compiled_trust_anchor_count() noexcept;
}  // namespace morquil::velm
