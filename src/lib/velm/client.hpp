#pragma once
// The HTTP client of one session: its own in-memory cookie jar and its own open connections.
//
// curl allows one easy handle in one thread at a time, and sharing cookies or connections
// between easy handles used by concurrent threads is not supported by curl. So a client owns one
// easy handle (which keeps the cookie jar and the connection cache) and its calls take turns on
// it; calls of different sessions never wait for each other. A call's waiting time counts
// against its own total time limit.

#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "framework/result.hpp"
#include "velm/constants.hpp"
#include "velm/curl_handles.hpp"
#include "velm/proxy.hpp"
#include "velm/route.hpp"
#include "velm/trust_store.hpp"

namespace morquil::velm {

// What a client is built from. The program fills it from its build settings only
// (compiled_client_options); tests point it at a fake portal with their own trust anchor.
struct ClientOptions {
    std::string base_url;      // the portal's https origin
    std::string extra_ca_pem;  // appended to the compiled-in trust anchors
    std::chrono::milliseconds total_timeout{std::chrono::seconds(VELM_TIMEOUT_SECS)};
    EnvLookup environment;     // where the proxy variables are read; empty: the process's own
};

ClientOptions compiled_client_options();

enum class Method { get, post };

class VelmClient {
    struct Key {};  // only build_velm_client makes clients

public:
    VelmClient(Key, Url base, TrustStore trust, const ClientOptions& options);
    VelmClient(const VelmClient&) = delete;
    VelmClient& operator=(const VelmClient&) = delete;
    ~VelmClient();

    // Steps 7 to 9: sends the request, applies the redirect rule, checks the status and reads
    // the body. Gives the body's bytes or the command's message.
    Result<std::string> fetch(Method method, Url url, std::optional<std::string> body);

    struct Hop;  // one request and its response

private:
    friend Result<std::shared_ptr<VelmClient>> build_velm_client(const ClientOptions& options);
    Result<void> configure();

    Url base_;  // the redirect rule's own copy of the portal's origin
    std::chrono::milliseconds total_timeout_;
    TrustStore trust_;  // shared by all clients; outlives the easy handle that uses it
    EnvLookup environment_;
    std::timed_mutex busy_;  // one call at a time on the easy handle
    std::vector<char> error_buffer_;  // outlives the easy handle that writes into it
    CurlEasy easy_;
};

// A new client, or "No se pudo crear el cliente HTTP: {}". Makes no network call.
Result<std::shared_ptr<VelmClient>> build_velm_client(const ClientOptions& options);

}  // namespace morquil::velm
