#include "velm/client.hpp"

#include <openssl/ssl.h>

#include <algorithm>
#include <string_view>

#include "velm/ascii.hpp"
#include "velm/decode.hpp"
#include "velm/messages.hpp"
#include "velm/redirect.hpp"
#include "velm/status.hpp"

namespace morquil::velm {

// What the redirect rule made of one response.
enum class Redirect { none, follow, stop, too_many };

struct VelmClient::Hop {
    // Set before the transfer.
    const Url* current = nullptr;  // the address requested
    const Url* base = nullptr;     // the portal's origin
    const std::vector<std::string>* chain = nullptr;  // addresses already requested, this one included
    // Filled by the transfer.
    long status = 0;
    bool head_complete = false;  // the final response's head has arrived
    std::optional<std::string> location;
    Redirect redirect = Redirect::none;
    std::optional<Url> next;     // the target of a followed redirect
    std::size_t drained = 0;
    std::string body;
};

namespace {

using Clock = std::chrono::steady_clock;

std::string_view trim_header_value(std::string_view v) {
    while (!v.empty() && (v.front() == ' ' || v.front() == '\t')) v.remove_prefix(1);
    while (!v.empty() && (v.back() == ' ' || v.back() == '\t' || v.back() == '\r' || v.back() == '\n')) v.remove_suffix(1);
    return v;
}

// A followed redirect's body is read and dropped, up to this size, so that the connection stays
// open for the next hop; a larger one ends the transfer instead.
constexpr std::size_t kMaxDrainedBody = 64 * 1024;

// velm_redirect_policy, with the client's standard handling of the Location: one that is not
// UTF-8 or not an address is not a redirect to follow, and the response itself is final.
void apply_redirect_policy(VelmClient::Hop& hop) {
    if (!is_redirect_status(hop.status) || !hop.location || !is_valid_utf8(*hop.location)) return;
    auto target = parse_url(*hop.location, hop.current);
    if (!target) return;
    const auto action = velm_redirect_policy(*hop.base, *target, *hop.chain);
    if (!action) {
        hop.redirect = Redirect::too_many;
    } else if (*action == RedirectAction::follow) {
        hop.redirect = Redirect::follow;
        hop.next = std::move(*target);
    } else {
        hop.redirect = Redirect::stop;
    }
}

std::size_t on_header(char* data, std::size_t size, std::size_t count, void* user) {
    auto& hop = *static_cast<VelmClient::Hop*>(user);
    const std::size_t length = size * count;
    const std::string_view line(data, length);
    if (line.starts_with("HTTP/")) {
        const auto space = line.find(' ');
        hop.status = 0;
        if (space != std::string_view::npos && line.size() >= space + 4) {
            for (const char c : line.substr(space + 1, 3)) {
                if (c < '0' || c > '9') return 0;
                hop.status = hop.status * 10 + (c - '0');
            }
        }
        hop.location.reset();
        return length;
    }
    if (line == "\r\n" || line == "\n") {
        if (hop.status >= 100 && hop.status < 200) return length;  // an interim answer
        hop.head_complete = true;
        if (hop.status >= 200 && hop.status <= 299) return length;
        apply_redirect_policy(hop);
        // The body of any other answer is not read: stop the transfer here.
        return hop.redirect == Redirect::follow ? length : 0;
    }
    if (ascii_iequals(line.substr(0, 9), "location:")) {
        hop.location = std::string(trim_header_value(line.substr(9)));
    }
    return length;
}

std::size_t on_body(char* data, std::size_t size, std::size_t count, void* user) {
    auto& hop = *static_cast<VelmClient::Hop*>(user);
    if (hop.redirect == Redirect::follow) {
        hop.drained += size * count;
        return hop.drained <= kMaxDrainedBody ? size * count : 0;
    }
    hop.body.append(data, size * count);
    return size * count;
}


template <typename T>
CURLcode set(CURL* h, CURLoption option, T value) {
    return curl_easy_setopt(h, option, value);
}

// Every new TLS connection verifies against the shared store instead of parsing its own copy.
CURLcode use_trust_store(CURL*, void* ssl_ctx, void* store) {
    SSL_CTX_set1_cert_store(static_cast<SSL_CTX*>(ssl_ctx), static_cast<X509_STORE*>(store));
    return CURLE_OK;
}

}  // namespace

ClientOptions compiled_client_options() {
    ClientOptions options;
    options.base_url = std::string(VELM_BASE_URL);
    options.total_timeout = std::chrono::milliseconds(build::kTotalTimeoutMs);
    return options;
}

VelmClient::VelmClient(Key, Url base, TrustStore trust, const ClientOptions& options)
    : base_(std::move(base)),
      total_timeout_(options.total_timeout),
      trust_(std::move(trust)),
      environment_(options.environment ? options.environment : process_environment()),
      error_buffer_(CURL_ERROR_SIZE + 1, '\0') {}

VelmClient::~VelmClient() = default;

Result<void> VelmClient::configure() {
    easy_.reset(curl_easy_init());
    if (!easy_) return make_error(ErrorCode::internal, cliente_http_message("curl_easy_init failed"));
    CURL* h = easy_.get();
    const std::string user_agent(VELM_USER_AGENT);
    const CURLcode codes[] = {
        set(h, CURLOPT_NOSIGNAL, 1L),
        set(h, CURLOPT_USERAGENT, user_agent.c_str()),
        set(h, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1)),
        set(h, CURLOPT_PROTOCOLS_STR, "https"),
        set(h, CURLOPT_REDIR_PROTOCOLS_STR, "https"),
        set(h, CURLOPT_FOLLOWLOCATION, 0L),  // the redirect rule is ours
        set(h, CURLOPT_COOKIEFILE, ""),      // cookie engine on, in memory only; no jar file
        set(h, CURLOPT_HTTP_CONTENT_DECODING, 0L),
        set(h, CURLOPT_SSL_VERIFYPEER, 1L),
        set(h, CURLOPT_SSL_VERIFYHOST, 2L),
        set(h, CURLOPT_CAINFO, static_cast<const char*>(nullptr)),  // never the system's store
        set(h, CURLOPT_CAPATH, static_cast<const char*>(nullptr)),
        set(h, CURLOPT_SSL_CTX_FUNCTION, &use_trust_store),  // the compiled-in roots
        set(h, CURLOPT_SSL_CTX_DATA, static_cast<void*>(trust_.get())),
        set(h, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L),
        set(h, CURLOPT_HEADERFUNCTION, &on_header),
        set(h, CURLOPT_WRITEFUNCTION, &on_body),
        set(h, CURLOPT_ERRORBUFFER, error_buffer_.data()),
    };
    for (const CURLcode rc : codes) {
        if (rc != CURLE_OK) return make_error(ErrorCode::internal, cliente_http_message(curl_easy_strerror(rc)));
    }
    return {};
}

Result<std::shared_ptr<VelmClient>> build_velm_client(const ClientOptions& options) {
    auto base = parse_base_origin(options.base_url);
    if (!base) return make_error(ErrorCode::internal, base.error().message);
    auto trust = shared_trust_store(options.extra_ca_pem);
    if (!trust) return make_error(ErrorCode::internal, cliente_http_message(trust.error().message));
    auto client = std::make_shared<VelmClient>(VelmClient::Key{}, std::move(*base), std::move(*trust), options);
    if (auto configured = client->configure(); !configured) return configured.error();
    return client;
}

Result<std::string> VelmClient::fetch(Method method, Url url, std::optional<std::string> body) {
    const auto deadline = Clock::now() + total_timeout_;
    const auto timed_out = [] { return make_error(ErrorCode::network, std::string(kMsgTimeout)); };
    std::unique_lock turn(busy_, std::defer_lock);
    if (!turn.try_lock_until(deadline)) return timed_out();

    CURL* h = easy_.get();
    std::vector<std::string> chain;  // addresses already requested in this chain
    for (;;) {
        const auto remaining = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (remaining.count() <= 0) return timed_out();
        const std::string href = url.href();
        chain.push_back(href);

        Hop hop;
        hop.current = &url;
        hop.base = &base_;
        hop.chain = &chain;
        CurlSlist headers;
        const std::string body_bytes = body.value_or("");
        const auto proxy = choose_proxy(url.scheme, url.host, environment_);
        const auto setup = [&]() -> CURLcode {
            const CURLcode codes[] = {
                set(h, CURLOPT_URL, href.c_str()),
                set(h, CURLOPT_TIMEOUT_MS, static_cast<long>(remaining.count())),
                set(h, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(remaining.count())),
                set(h, CURLOPT_PROXY, proxy ? proxy->c_str() : ""),  // "": no proxy, and curl reads no variable
                set(h, CURLOPT_NOPROXY, ""),
                set(h, CURLOPT_HEADERDATA, static_cast<void*>(&hop)),
                set(h, CURLOPT_WRITEDATA, static_cast<void*>(&hop)),
            };
            for (const CURLcode c : codes) {
                if (c != CURLE_OK) return c;
            }
            if (method == Method::get) {
                set(h, CURLOPT_HTTPHEADER, static_cast<curl_slist*>(nullptr));
                return set(h, CURLOPT_HTTPGET, 1L);
            }
            // No "Expect: 100-continue" on larger bodies: the form goes out at once.
            for (const char* line : {"Content-Type: application/x-www-form-urlencoded", "Expect:"}) {
                curl_slist* head = curl_slist_append(headers.get(), line);
                if (head == nullptr) return CURLE_OUT_OF_MEMORY;
                if (!headers) headers.reset(head);
            }
            if (const CURLcode c = set(h, CURLOPT_POST, 1L); c != CURLE_OK) return c;
            if (const CURLcode c = set(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body_bytes.size()));
                c != CURLE_OK) {
                return c;
            }
            if (const CURLcode c = set(h, CURLOPT_POSTFIELDS, body_bytes.c_str()); c != CURLE_OK) return c;
            return set(h, CURLOPT_HTTPHEADER, headers.get());
        };
        error_buffer_[0] = '\0';
        CURLcode rc = setup();
        if (rc == CURLE_OK) rc = curl_easy_perform(h);
        set(h, CURLOPT_HTTPHEADER, static_cast<curl_slist*>(nullptr));
        set(h, CURLOPT_POSTFIELDS, static_cast<const char*>(nullptr));
        const std::string description = error_buffer_[0] != '\0' ? std::string(error_buffer_.data())
                                                                  : std::string(curl_easy_strerror(rc));

        if (!hop.head_complete) {
            if (rc == CURLE_OPERATION_TIMEDOUT) return timed_out();
            return make_error(ErrorCode::network, conexion_message(rc == CURLE_OK ? "empty reply from server" : description));
        }
        if (hop.status >= 200 && hop.status <= 299) {
            if (rc != CURLE_OK) return make_error(ErrorCode::network, lectura_message(description));
            return std::move(hop.body);
        }
        if (hop.redirect == Redirect::too_many) {
            return make_error(ErrorCode::network, conexion_message(curl_easy_strerror(CURLE_TOO_MANY_REDIRECTS)));
        }
        if (hop.redirect == Redirect::follow) {
            // The redirect's own body is of no use: a failure while dropping it does not matter,
            // unless the time is up (the next hop could not get its head in time either).
            if (rc == CURLE_OPERATION_TIMEDOUT) return timed_out();
            const bool to_get = hop.status == 303 || ((hop.status == 301 || hop.status == 302) && method == Method::post);
            if (to_get) {
                method = Method::get;
                body.reset();
            }
            url = std::move(*hop.next);
            continue;
        }
        // Another origin (or an answer that is not a redirect): the response itself is final.
        return make_error(ErrorCode::network, http_status_message(hop.status, reason_phrase(hop.status)));
    }
}

}  // namespace morquil::velm
