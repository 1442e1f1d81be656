/*
 * Runs an HTTPS test server on the loopback address that answers scripted paths with redirects,
 * cookies, odd encodings, and cut or stalled responses. start makes a fresh CA and a server
 * certificate signed by it, exposes the CA as PEM, and binds a kernel-chosen port. It then starts
 * an acceptor thread, which spawns one thread per connection that reads HTTP/1.1 requests and
 * passes each to respond. All threads share mutex_ and changed_, which guard stopping_, the open
 * socket set, the thread list and the hold counters. stop, also run by the destructor, wakes every
 * waiter, shuts sockets, joins the threads and frees the TLS context.
 */
#include "fake_portal.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string_view>

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

namespace morquil::velm::testing {
namespace {

// Turns an OpenSSL free function into a unique_ptr deleter, so each handle below is released when
// it leaves scope, also when check throws.
template <auto Free>
struct Deleter {
    template <typename T>
    void operator()(T* p) const noexcept { Free(p); }
};
using Key = std::unique_ptr<EVP_PKEY, Deleter<EVP_PKEY_free>>;
using Cert = std::unique_ptr<X509, Deleter<X509_free>>;
using Bio = std::unique_ptr<BIO, Deleter<BIO_free_all>>;
using Ssl = std::unique_ptr<SSL, Deleter<SSL_free>>;

// Failures during setup throw, so start reports them as a runtime_error naming the step that
// failed.
void check(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(std::string("fake portal: ") + what);
}

// The context supplies issuer and subject so values such as keyid and hash can be worked out.
// Adding copies the extension, so the local one is freed afterwards.
void add_ext(X509* cert, X509* issuer, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    check(ext != nullptr, "extension");
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
}

Cert make_cert(EVP_PKEY* key, const char* cn, X509* issuer, EVP_PKEY* issuer_key, long serial) {
    Cert cert(X509_new());
    check(cert != nullptr, "X509_new");
    // The version field counts from zero, so 2 means an X.509 v3 certificate, which extensions
    // require.
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), serial);
    // Valid from one hour before now to one day after.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 86400);
    X509_set_pubkey(cert.get(), key);
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(cn), -1, -1, 0);
    X509* signer = issuer != nullptr ? issuer : cert.get();
    X509_set_issuer_name(cert.get(), X509_get_subject_name(signer));
    if (issuer == nullptr) {
        add_ext(cert.get(), signer, NID_basic_constraints, "critical,CA:TRUE");
        add_ext(cert.get(), signer, NID_key_usage, "critical,keyCertSign,cRLSign");
        add_ext(cert.get(), signer, NID_subject_key_identifier, "hash");
    } else {
        add_ext(cert.get(), signer, NID_basic_constraints, "critical,CA:FALSE");
        add_ext(cert.get(), signer, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
        add_ext(cert.get(), signer, NID_ext_key_usage, "serverAuth");
        add_ext(cert.get(), signer, NID_authority_key_identifier, "keyid");
    }
    check(X509_sign(cert.get(), issuer_key != nullptr ? issuer_key : key, EVP_sha256()) > 0, "X509_sign");
    return cert;
}

// BIO_get_mem_data points into the BIO's own buffer, so the bytes are copied into the string
// before the BIO is freed.
std::string to_pem(X509* cert) {
    Bio bio(BIO_new(BIO_s_mem()));
    PEM_write_bio_X509(bio.get(), cert);
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio.get(), &data);
    return std::string(data, static_cast<std::size_t>(size));
}

// Repeats SSL_write until every byte is sent; any non-positive result returns false and leaves the
// rest unsent.
bool write_all(SSL* ssl, std::string_view bytes) {
    while (!bytes.empty()) {
        const int n = SSL_write(ssl, bytes.data(), static_cast<int>(bytes.size()));
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// headers must hold whole lines, each ending in CRLF. Content-Length is computed from body, so
// callers never add it.
std::string response(int status, std::string_view reason, std::string_view headers, std::string_view body) {
    std::string out = "HTTP/1.1 " + std::to_string(status) + " " + std::string(reason) + "\r\n";
    out += headers;
    out += "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n";
    out += body;
    return out;
}

// Scans only lines after the first CRLF, so the request line is never matched. A line matches when
// it starts with name in any letter case and has ':' right after it. Leading spaces of the value
// are dropped, so 'cookie:  a=1' looked up as Cookie gives 'a=1'. Returns empty when no line
// matches.
std::string header_value(std::string_view head, std::string_view name) {
    std::size_t pos = 0;
    while ((pos = head.find("\r\n", pos)) != std::string_view::npos) {
        pos += 2;
        // The last line has no CRLF after it; find then gives npos and substr stops at the end of
        // head.
        const std::string_view line = head.substr(pos, head.find("\r\n", pos) - pos);
        if (line.size() > name.size() && line[name.size()] == ':' &&
            strncasecmp(line.data(), name.data(), name.size()) == 0) {
            std::string_view v = line.substr(name.size() + 1);
            while (!v.empty() && v.front() == ' ') v.remove_prefix(1);
            return std::string(v);
        }
    }
    return {};
}

}  // namespace

// method is the request line up to the first space, and target is the text between its first and
// last spaces. path is target up to '?', and query is whatever follows the '?'.
struct FakePortal::Request {
    std::string head;  // request line and headers, without the blank line
    std::string body;
    std::string method, target, path, query;
};

FakePortal::~FakePortal() { stop(); }

// Must run before anything else and throws on any failure.
void FakePortal::start() {
    Key ca_key(EVP_EC_gen("P-256"));
    Key server_key(EVP_EC_gen("P-256"));
    check(ca_key && server_key, "EVP_EC_gen");
    const Cert ca = make_cert(ca_key.get(), "Morquil test CA", nullptr, nullptr, 1);
    const Cert server = make_cert(server_key.get(), "127.0.0.1", ca.get(), ca_key.get(), 2);
    // Clients need this PEM to trust the server certificate.
    ca_pem_ = to_pem(ca.get());

    ctx_ = SSL_CTX_new(TLS_server_method());
    check(ctx_ != nullptr, "SSL_CTX_new");
    check(SSL_CTX_use_certificate(ctx_, server.get()) == 1, "use_certificate");
    check(SSL_CTX_use_PrivateKey(ctx_, server_key.get()) == 1, "use_PrivateKey");

    listen_fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    check(listen_fd_ >= 0, "socket");
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port, which getsockname then reads back.
    addr.sin_port = 0;
    check(bind(listen_fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0, "bind");
    check(listen(listen_fd_, 64) == 0, "listen");
    socklen_t len = sizeof addr;
    check(getsockname(listen_fd_, reinterpret_cast<sockaddr*>(&addr), &len) == 0, "getsockname");
    port_ = ntohs(addr.sin_port);
    // The acceptor starts only after port_ is set and the socket listens.
    acceptor_ = std::thread([this] { accept_loop(); });
}

void FakePortal::stop() {
    {
        const std::lock_guard lock(mutex_);
        // Returns at once if stop already ran or start never opened the socket, so the destructor
        // may follow an explicit stop.
        if (stopping_ || listen_fd_ < 0) return;
        stopping_ = true;
        // Shutting down the connection sockets makes pending SSL_read calls in serve return,
        // ending their loops.
        for (const int fd : open_fds_) shutdown(fd, SHUT_RDWR);
    }
    // Wakes requests parked in stall or /hold, which see stopping_ and return.
    changed_.notify_all();
    // Shutting down the listening socket makes the blocked accept4 fail, after which the loop sees
    // stopping_.
    shutdown(listen_fd_, SHUT_RDWR);
    // The acceptor is joined before connections_ is taken, so no thread can be added after the
    // swap.
    if (acceptor_.joinable()) acceptor_.join();
    close(listen_fd_);
    std::vector<std::thread> threads;
    {
        const std::lock_guard lock(mutex_);
        threads.swap(connections_);
    }
    for (auto& t : threads) t.join();
    // The context is freed only after every serve thread, each of which made an SSL from it, has
    // finished.
    SSL_CTX_free(ctx_);
    ctx_ = nullptr;
}

void FakePortal::accept_loop() {
    for (;;) {
        // accept4 runs without the lock so stop can take it. The result is handled under the same
        // lock, so a new socket is either registered where stop will shut it, or closed here.
        const int fd = accept4(listen_fd_, nullptr, nullptr, SOCK_CLOEXEC);
        const std::lock_guard lock(mutex_);
        if (fd < 0 || stopping_) {
            if (fd >= 0) close(fd);
            if (stopping_) return;
            // Any other accept failure is ignored and the loop waits again.
            continue;
        }
        ++accepted_;
        const int one = 1;
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);  // no delayed-ACK stalls in figures
        open_fds_.insert(fd);
        // Each connection thread is kept in connections_ for stop to join.
        connections_.emplace_back([this, fd] { serve(fd); });
    }
}

void FakePortal::serve(int fd) {
    Ssl ssl(SSL_new(ctx_));
    // A failed TLS handshake skips the loop, and the socket is only closed.
    if (ssl && SSL_set_fd(ssl.get(), fd) == 1 && SSL_accept(ssl.get()) == 1) {
        std::string pending;
        char buffer[16384];
        // One connection serves several requests in turn; bytes read past one request stay in
        // pending for the next.
        for (bool open = true; open;) {
            std::size_t end;
            // Reads until the blank line that ends the headers; end is the index of its first CR.
            while ((end = pending.find("\r\n\r\n")) == std::string::npos) {
                const int n = SSL_read(ssl.get(), buffer, sizeof buffer);
                if (n <= 0) {
                    open = false;
                    break;
                }
                pending.append(buffer, static_cast<std::size_t>(n));
            }
            if (!open) break;
            Request request;
            request.head = pending.substr(0, end);
            // Drops the headers and the four bytes of the blank line.
            pending.erase(0, end + 4);
            const std::string length = header_value(request.head, "Content-Length");
            // Without Content-Length the body is empty.
            const std::size_t body_size = length.empty() ? 0 : std::stoul(length);
            while (pending.size() < body_size) {
                const int n = SSL_read(ssl.get(), buffer, sizeof buffer);
                if (n <= 0) break;
                pending.append(buffer, static_cast<std::size_t>(n));
            }
            // If the peer closes mid-body, the connection ends without a response.
            if (pending.size() < body_size) break;
            request.body = pending.substr(0, body_size);
            pending.erase(0, body_size);
            // For 'GET /redirect/3?a=b HTTP/1.1' this gives method GET, target /redirect/3?a=b,
            // path /redirect/3 and query a=b.
            const std::string_view line = std::string_view(request.head).substr(0, request.head.find("\r\n"));
            request.method = std::string(line.substr(0, line.find(' ')));
            const auto t0 = line.find(' ') + 1;
            request.target = std::string(line.substr(t0, line.rfind(' ') - t0));
            request.path = request.target.substr(0, request.target.find('?'));
            if (const auto q = request.target.find('?'); q != std::string::npos) request.query = request.target.substr(q + 1);
            respond(request, ssl.get());
            // After each response the loop ends if stop has begun, even with bytes still pending.
            const std::lock_guard lock(mutex_);
            if (stopping_) break;
        }
    }
    // The socket leaves open_fds_ and is closed under the lock, so stop never shuts down a
    // descriptor that was already closed here.
    const std::lock_guard lock(mutex_);
    open_fds_.erase(fd);
    close(fd);
}

// Keeps the connection silent until stop runs.
void FakePortal::stall() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return stopping_; });
}

// Clears the hold barrier before a new group of /hold requests.
void FakePortal::reset_holds() {
    const std::lock_guard lock(mutex_);
    holds_released_ = false;
    holds_waiting_ = 0;
}

// Waits up to 10 seconds for count /hold requests to arrive and returns whether they did;
// holds_waiting_ only grows until reset_holds.
bool FakePortal::wait_for_holds(int count) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::seconds(10), [&] { return holds_waiting_ >= count; });
}

// Lets every waiting /hold request, and any later one until reset_holds, answer at once.
void FakePortal::release_holds() {
    {
        const std::lock_guard lock(mutex_);
        holds_released_ = true;
    }
    changed_.notify_all();
}

// Routes on path alone; the method is never checked, so each route answers any method.
void FakePortal::respond(const Request& r, SSL* ssl) {
    const std::string& p = r.path;
    if (p == "/echo") {
        // Sends back the request's own head, blank line and body, so a test sees exactly what the
        // client sent.
        write_all(ssl, response(200, "OK", "Content-Type: text/plain\r\n", r.head + "\r\n\r\n" + r.body));
    } else if (p == "/cookie/set") {
        // The query string becomes the cookie: /cookie/set?a=1 sets a=1.
        write_all(ssl, response(200, "OK", "Set-Cookie: " + r.query + "; Path=/; Secure; HttpOnly\r\n", "ok"));
    } else if (p == "/cookie/get") {
        // Returns the Cookie header the client sent, or an empty body if there is none.
        write_all(ssl, response(200, "OK", "", header_value(r.head, "Cookie")));
    } else if (p == "/cookie/redirect") {
        // Sets a cookie on the redirect itself, so the target shows whether a client kept it while
        // following.
        write_all(ssl, response(302, "Found", "Set-Cookie: paso=1; Path=/\r\nLocation: /cookie/get\r\n", ""));
    } else if (p.starts_with("/redirect/")) {
        // Counts down a chain in which /redirect/n points to n-1 until 0 answers 200. Even n gives
        // an absolute URL from base_url() and odd n a relative one, resolved against /redirect/.
        // For example, /redirect/3 sends Location 2, then /redirect/2 sends base_url()/redirect/1.
        const int n = std::stoi(p.substr(10));
        if (n == 0) {
            write_all(ssl, response(200, "OK", "", "fin de la cadena"));
        } else {
            const std::string next = std::to_string(n - 1);
            const std::string location = n % 2 == 0 ? base_url() + "/redirect/" + next : next;
            write_all(ssl, response(302, "Found", "Location: " + location + "\r\n", "sigue"));
        }
    } else if (p == "/away") {
        // Points to a host outside this server.
        write_all(ssl, response(302, "Found", "Location: https://otro.invalid/destino\r\n", ""));
    } else if (p == "/post-redirect") {
        // This route and /post-307 both send the client to /echo, one with 302 and one with 307,
        // so the echoed request shows which method and body the client resends.
        write_all(ssl, response(302, "Found", "Location: /echo\r\n", ""));
    } else if (p == "/post-307") {
        write_all(ssl, response(307, "Temporary Redirect", "Location: /echo\r\n", ""));
    } else if (p == "/big-redirect") {
        // A redirect that carries a 100 KiB body.
        write_all(ssl, response(302, "Found", "Location: /cookie/get\r\n", std::string(100 * 1024, 'x')));
    } else if (p.starts_with("/status/")) {
        // Uses the status taken from the path with an unlisted reason phrase. It promises 1000
        // body bytes, sends seven and then stalls.
        write_all(ssl, "HTTP/1.1 " + p.substr(8) + " Cualquiera\r\nContent-Length: 1000\r\n\r\nparcial");
        stall();
    } else if (p == "/stall-head") {
        // Sends no response at all until stop.
        stall();
    } else if (p == "/stall-body") {
        // Sends 10 of the 100 promised bytes, then stalls.
        write_all(ssl, "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n0123456789");
        stall();
    } else if (p == "/cut-body") {
        // Sends 10 of the 100 promised bytes, then ends TLS and shuts the socket, so the body
        // arrives cut short.
        write_all(ssl, "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n0123456789");
        SSL_shutdown(ssl);
        shutdown(SSL_get_fd(ssl), SHUT_RDWR);
    } else if (p == "/empty") {
        // A page declared as UTF-8 with an empty body.
        write_all(ssl, response(200, "OK", "Content-Type: text/html; charset=utf-8\r\n", ""));
    } else if (p == "/latin") {
        // Declares UTF-8 but sends single-byte characters that are not valid UTF-8.
        write_all(ssl, response(200, "OK", "Content-Type: text/html; charset=utf-8\r\n",
                                "<p>Formaci\xF3n \x80 caf\xE9</p>"));
    } else if (p == "/chunked") {
        // Sends chunks of 5 and 4 bytes, then the zero-length chunk that ends the body.
        write_all(ssl, "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"
                       "5\r\nA\xD1O: \r\n4\r\n2026\r\n0\r\n\r\n");
    } else if (p == "/gzip") {
        // Claims gzip encoding with a body that is not a valid gzip stream.
        write_all(ssl, response(200, "OK", "Content-Encoding: gzip\r\n", "\x1F\x8B no es gzip"));
    } else if (p == "/hold") {
        {
            // Each /hold counts itself and wakes wait_for_holds, then blocks until release_holds
            // or stop.
            std::unique_lock lock(mutex_);
            ++holds_waiting_;
            changed_.notify_all();
            changed_.wait(lock, [this] { return holds_released_ || stopping_; });
        }
        write_all(ssl, response(200, "OK", "", "liberada"));
    } else {
        // Any other path answers 404.
        write_all(ssl, response(404, "Not Found", "", "no existe"));
    }
}

}  // namespace morquil::velm::testing
