#pragma once
// The trust anchors as one parsed OpenSSL store shared by every connection of every client:
// parsing 150 roots for each TLS connection would cost time per call and memory per idle
// connection (sessions are never removed).

#include <memory>
#include <string>

#include <openssl/x509.h>

#include "framework/result.hpp"

namespace morquil::velm {

using TrustStore = std::shared_ptr<X509_STORE>;

// The compiled-in anchors plus `extra_pem`, parsed once and reused while any client holds them.
Result<TrustStore> shared_trust_store(const std::string& extra_pem);

}  // namespace morquil::velm
