#pragma once
// A fake portal for the transport tests: HTTPS on 127.0.0.1, port 0, with a CA and a server
// certificate made when it starts. One route per behaviour:
//   /echo             the request's head and body, as received
//   /cookie/set?n=v   sets cookie n=v        /cookie/get   the Cookie header it was sent
//   /cookie/redirect  sets paso=1 on a 302 to /cookie/get
//   /redirect/N       302 to /redirect/N-1 (relative and absolute in turn); /redirect/0 answers
//   /away             302 to another origin  /post-redirect  302 to /echo   /post-307  307 to /echo
//   /big-redirect     302 to /cookie/get with a 100 KiB body
//   /status/NNN       that status, then a body that never ends (must not be read)
//   /stall-head       never answers          /stall-body     a head, 10 of 100 bytes, then nothing
//   /cut-body         a head, 10 of 100 bytes, then the connection closes
//   /empty            200 without a body     /latin          windows-1252 under a false UTF-8 header
//   /chunked          a chunked windows-1252 body
//   /gzip             bytes labelled Content-Encoding: gzip (must reach the page undecoded)
//   /hold             waits until release_holds()
// The stalls end when the portal stops.

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <openssl/ssl.h>

namespace morquil::velm::testing {

class FakePortal {
public:
    FakePortal() = default;
    FakePortal(const FakePortal&) = delete;
    FakePortal& operator=(const FakePortal&) = delete;
    ~FakePortal();

    void start();  // listening when it returns
    void stop();

    std::string base_url() const { return "https://127.0.0.1:" + std::to_string(port_); }
    const std::string& ca_pem() const { return ca_pem_; }
    int connections_accepted() const { return accepted_.load(); }

    void reset_holds();
    bool wait_for_holds(int count);  // false after 10 s without them
    void release_holds();

private:
    struct Request;
    void accept_loop();
    void serve(int fd);
    void respond(const Request& request, SSL* ssl);
    void stall();

    SSL_CTX* ctx_ = nullptr;
    std::string ca_pem_;
    int listen_fd_ = -1;
    std::uint16_t port_ = 0;
    std::atomic<int> accepted_{0};
    std::thread acceptor_;

    std::mutex mutex_;
    std::condition_variable changed_;
    bool stopping_ = false;
    bool holds_released_ = false;
    int holds_waiting_ = 0;
    std::set<int> open_fds_;
    std::vector<std::thread> connections_;
};

}  // namespace morquil::velm::testing
