/*
 * Parses the compiled-in anchors plus extra PEM text into one OpenSSL store and shares it: a
 * mutex-guarded cache keyed by the extra text keeps weak references, so callers reuse a store
 * while any holder keeps it and parse afresh after the last one lets go.
 */
#include "velm/trust_store.hpp"

#include <map>
#include <mutex>
#include <string>

#include <openssl/err.h>
#include <openssl/pem.h>

#include "velm/trust_anchors.hpp"

namespace morquil::velm {
namespace {

struct BioFree {
    void operator()(BIO* b) const noexcept { BIO_free(b); }
};
struct X509Free {
    void operator()(X509* c) const noexcept { X509_free(c); }
};

Result<TrustStore> parse_store(const std::string& pem) {
    TrustStore store(X509_STORE_new(), &X509_STORE_free);
    const std::unique_ptr<BIO, BioFree> bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
    if (!store || !bio) return make_error(ErrorCode::internal, "out of memory");
    int read = 0, count = 0;
    ERR_clear_error();
    // read counts certificates parsed so far, so a damaged third one after two good ones is
    // reported as trust anchor 3; count counts only those the store accepted.
    for (;; ++read) {
        std::unique_ptr<X509, X509Free> cert(PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr));
        if (!cert) break;
        if (X509_STORE_add_cert(store.get(), cert.get()) == 1) ++count;
    }
    // The end of the text reads as "no start line"; any other error is a damaged certificate,
    // and every anchor after it would be lost without a word.
    const unsigned long last = ERR_peek_last_error();
    ERR_clear_error();
    const bool end_of_text = ERR_GET_LIB(last) == ERR_LIB_PEM && ERR_GET_REASON(last) == PEM_R_NO_START_LINE;
    if (last != 0 && !end_of_text) {
        return make_error(ErrorCode::internal, "trust anchor " + std::to_string(read + 1) + " could not be read");
    }
    if (count == 0) return make_error(ErrorCode::internal, "no trust anchor could be read");
    return store;
}

}  // namespace

Result<TrustStore> shared_trust_store(const std::string& extra_pem) {
    static std::mutex mutex;
    static std::map<std::string, std::weak_ptr<X509_STORE>> cache;
    const std::lock_guard lock(mutex);
    auto& slot = cache[extra_pem];
    if (auto store = slot.lock()) return store;
    // The newline keeps the extra text from running onto the bundle's last line. A failed parse
    // leaves the slot expired, so the next call tries again.
    auto store = parse_store(std::string(compiled_trust_anchors()) + "\n" + extra_pem);
    if (store) slot = *store;
    return store;
}

}  // namespace morquil::velm
