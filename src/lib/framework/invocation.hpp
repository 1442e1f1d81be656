#pragma once

// One page call as it travels from the bridge to the command that answers it.

#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/app_handle.hpp"
#include "framework/result.hpp"

namespace morquil::framework {

// The page's answer channel. Copies share one state, so the answer goes out at most once whoever
// holds a copy; the sink is thread-safe (the platform hops to its own thread before touching the page).
class Responder {
public:
    using Sink = std::function<void(Result<nlohmann::json>)>;

    Responder() = default;
    explicit Responder(Sink sink) : state_(std::make_shared<State>(std::move(sink))) {}

    // False when the call was already answered.
    bool respond(Result<nlohmann::json> answer) const {
        if (!state_ || state_->answered.exchange(true)) return false;
        state_->sink(std::move(answer));
        return true;
    }
    bool resolve(nlohmann::json value) const { return respond(Result<nlohmann::json>(std::move(value))); }
    bool reject(std::string message, ErrorCode code = ErrorCode::refused) const {
        return respond(Result<nlohmann::json>(make_error(code, std::move(message))));
    }
    [[nodiscard]] bool answered() const noexcept { return state_ && state_->answered.load(); }

private:
    struct State {
        explicit State(Sink s) : sink(std::move(s)) {}
        Sink sink;
        std::atomic<bool> answered{false};
    };
    std::shared_ptr<State> state_;
};

// Where a call came from, for the access check.
struct CallOrigin {
    bool local_page = false;   // served by the host itself
    std::string window_label;  // label of the calling window
};

struct Invocation {
    std::string command;
    nlohmann::json args = nlohmann::json::object();
    Responder responder;
    CallOrigin origin;
    AppHandle app;
};

}  // namespace morquil::framework
