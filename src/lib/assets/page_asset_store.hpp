#pragma once

// The page's files, compiled into the executable Brotli-compressed, looked up by path from the root.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "framework/result.hpp"

namespace morquil::assets {

struct AssetEntry {
    std::string_view key;                      // "/app.html"
    std::span<const std::uint8_t> compressed;  // Brotli stream
    std::size_t plain_size = 0;                // bytes after decompression
};

// Read-only view over a static table sorted by key; copying it copies two pointers.
class PageAssetStore {
public:
    // The entries must be sorted by key and outlive the store (static data does).
    explicit PageAssetStore(std::span<const AssetEntry> sorted_entries) : entries_(sorted_entries) {}

    // The table the build compiled in.
    static PageAssetStore embedded();

    [[nodiscard]] const AssetEntry* find(std::string_view key) const;
    [[nodiscard]] std::span<const AssetEntry> entries() const noexcept { return entries_; }

private:
    std::span<const AssetEntry> entries_;
};

// Decompresses one entry into a private buffer.
Result<std::string> decompress(const AssetEntry& entry);

}  // namespace morquil::assets
