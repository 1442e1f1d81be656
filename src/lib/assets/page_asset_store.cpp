/*
 * Finds an embedded page asset by key, and expands an entry's Brotli data into a string of exactly
 * its recorded plain size, or returns an error naming the asset.
 */
#include "assets/page_asset_store.hpp"

#include <brotli/decode.h>

#include <algorithm>

namespace morquil::assets {

// The binary search needs entries_ sorted by key in ascending order. Keys must match exactly;
// otherwise the result is null.
const AssetEntry* PageAssetStore::find(std::string_view key) const {
    const auto it = std::lower_bound(entries_.begin(), entries_.end(), key,
                                     [](const AssetEntry& e, std::string_view k) { return e.key < k; });
    if (it == entries_.end() || it->key != key) return nullptr;
    return &*it;
}

Result<std::string> decompress(const AssetEntry& entry) {
    // The output buffer is exactly the recorded size, so decoding fails on larger output. Shorter
    // output is caught by the decoded != plain_size check.
    std::string plain(entry.plain_size, '\0');
    std::size_t decoded = plain.size();
    const auto status = BrotliDecoderDecompress(entry.compressed.size(), entry.compressed.data(), &decoded,
                                                reinterpret_cast<std::uint8_t*>(plain.data()));
    if (status != BROTLI_DECODER_RESULT_SUCCESS || decoded != entry.plain_size) {
        return make_error(ErrorCode::internal, "asset corrupt: " + std::string(entry.key));
    }
    return plain;
}

}  // namespace morquil::assets
