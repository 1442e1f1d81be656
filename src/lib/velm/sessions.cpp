/*
 * Holds the session map behind its mutex: the constructors key the hash, lock_sessions hands out a
 * SessionsGuard holding the lock unless the map is poisoned, and only that guard finds or inserts
 * clients. A guard left by an exception poisons the map, so every later lock_sessions call is
 * refused.
 */
#include "velm/sessions.hpp"

#include <array>
#include <exception>
#include <random>
#include <span>

#include "base/secure_random.hpp"
#include "velm/client.hpp"
#include "velm/messages.hpp"

namespace morquil::velm {
namespace {

std::array<std::uint64_t, 2> random_keys() {
    std::array<std::uint64_t, 2> keys{};
    const auto bytes = std::as_writable_bytes(std::span(keys));
    // When the secure source fails, std::random_device fills each key from two draws, the first
    // shifted into the high half.
    if (!base::fill_secure_random({reinterpret_cast<std::uint8_t*>(bytes.data()), bytes.size()})) {
        std::random_device device;  // the system source by another road
        for (auto& k : keys) k = (std::uint64_t{device()} << 32) | device();
    }
    return keys;
}

}  // namespace

// Delegates with zero keys, then replaces the still empty map with one keyed by fresh random keys.
VelmSessions::VelmSessions() : VelmSessions(0, 0) {
    const auto keys = random_keys();
    clients_ = decltype(clients_)(0, KeyedHash{keys[0], keys[1]});
}

VelmSessions::VelmSessions(std::uint64_t k0, std::uint64_t k1) : clients_(0, KeyedHash{k0, k1}) {}

VelmSessions::~VelmSessions() = default;

std::size_t VelmSessions::size() const {
    const std::lock_guard lock(mutex_);
    return clients_.size();
}

SessionsGuard::SessionsGuard(VelmSessions& sessions)
    : sessions_(&sessions), lock_(sessions.mutex_), exceptions_at_start_(std::uncaught_exceptions()) {}

// A moved-from guard no longer owns the lock, so only the guard still holding it can poison; an
// exception already in flight when the guard was made does not count, because only a rise above
// the starting count does.
SessionsGuard::~SessionsGuard() {
    if (lock_.owns_lock() && std::uncaught_exceptions() > exceptions_at_start_) sessions_->poisoned_ = true;
}

std::shared_ptr<VelmClient> SessionsGuard::find(const std::string& id) const {
    const auto it = sessions_->clients_.find(id);
    return it == sessions_->clients_.end() ? nullptr : it->second;
}

void SessionsGuard::insert(std::string id, std::shared_ptr<VelmClient> client) {
    sessions_->clients_.emplace(std::move(id), std::move(client));
}

Result<SessionsGuard> lock_sessions(VelmSessions& sessions) {
    SessionsGuard guard(sessions);
    // poisoned_ is read only after the guard has taken the lock; on refusal the guard is destroyed
    // here and the lock released.
    if (sessions.poisoned_) return make_error(ErrorCode::internal, std::string(kMsgSesionHttp));
    return guard;
}

}  // namespace morquil::velm
