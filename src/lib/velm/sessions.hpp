#pragma once
// VelmSessions: the program's managed state, a map from session id to that session's HTTP
// client behind one lock. The lock is held only to look up, build and insert, never across a
// network call. Entries are never removed while the process runs.

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "framework/result.hpp"
#include "velm/siphash.hpp"

namespace morquil::velm {

class VelmClient;
class SessionsGuard;

class VelmSessions {
public:
    VelmSessions();  // empty, with hash keys from the system's random source
    VelmSessions(std::uint64_t k0, std::uint64_t k1);
    VelmSessions(const VelmSessions&) = delete;
    VelmSessions& operator=(const VelmSessions&) = delete;
    ~VelmSessions();

    std::size_t size() const;

private:
    friend class SessionsGuard;
    friend Result<SessionsGuard> lock_sessions(VelmSessions& sessions);

    struct KeyedHash {
        std::uint64_t k0 = 0, k1 = 0;
        std::size_t operator()(const std::string& id) const noexcept { return siphash24(k0, k1, id); }
    };

    mutable std::mutex mutex_;
    bool poisoned_ = false;  // a holder of the lock ended by an exception
    std::unordered_map<std::string, std::shared_ptr<VelmClient>, KeyedHash> clients_;
};

// The held lock. Left by an exception, it poisons the map: later calls get the session message.
class SessionsGuard {
public:
    SessionsGuard(SessionsGuard&&) noexcept = default;
    SessionsGuard& operator=(SessionsGuard&&) = delete;
    ~SessionsGuard();

    std::shared_ptr<VelmClient> find(const std::string& id) const;
    void insert(std::string id, std::shared_ptr<VelmClient> client);

private:
    friend Result<SessionsGuard> lock_sessions(VelmSessions& sessions);
    explicit SessionsGuard(VelmSessions& sessions);

    VelmSessions* sessions_;
    std::unique_lock<std::mutex> lock_;
    int exceptions_at_start_;
};

// Takes the lock, or "No se pudo acceder a la sesión HTTP." when it is poisoned.
Result<SessionsGuard> lock_sessions(VelmSessions& sessions);

}  // namespace morquil::velm
