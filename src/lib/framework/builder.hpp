/*
 * Builder collects what an application needs before it exists: managed state, the command
 * dispatcher, extra plug-ins and a set-up hook. App::build takes the builder by value together
 * with the config context. Builder's constructor is private, so create() is the only way to get
 * one, and that way always carries an invoke key. App's constructor needs the private Key tag, so
 * it is made only through build. Copying an App is deleted, so there is one owner of its bridge
 * and task pool.
 */
#pragma once

// The application builder that run() fills, and the application it builds with the context.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "config/app_context.hpp"
#include "framework/bridge.hpp"
#include "framework/managed_state.hpp"
#include "framework/plugin.hpp"
#include "framework/task_pool.hpp"

namespace morquil::framework {

class App;
using SetupHook = std::function<Result<void>(App&)>;

class Builder {
public:
    // The framework's defaults; draws the run's invoke key (16 random bytes, Z85, 20 characters).
    static Result<Builder> create();

    // Adding a second value of the same type T fails with an internal error and keeps the first
    // value.
    template <typename T>
    Result<void> manage(std::shared_ptr<T> value) {
        return state_->manage(std::move(value));
    }
    // Replaces the dispatcher; only the last one set is used. setup() below works the same way.
    void invoke_handler(AppCommandDispatcher dispatcher) { dispatcher_ = std::move(dispatcher); }
    // Appended in call order; build places these after the core plug-ins.
    void plugin(std::unique_ptr<Plugin> plugin) { plugins_.push_back(std::move(plugin)); }
    void setup(SetupHook hook) { setup_ = std::move(hook); }

    [[nodiscard]] const std::string& invoke_key() const noexcept { return invoke_key_; }

private:
    friend class App;
    Builder() = default;

    std::string invoke_key_;
    // Created with the builder and shared into the App and each AppHandle, so state added before
    // build stays reachable afterwards.
    std::shared_ptr<ManagedState> state_ = std::make_shared<ManagedState>();
    AppCommandDispatcher dispatcher_ = [](Invocation) { return false; };  // handles no command
    std::vector<std::unique_ptr<Plugin>> plugins_;
    SetupHook setup_ = [](App&) { return Result<void>{}; };
};

class App {
    struct Key {
        explicit Key() = default;
    };

public:
    App(Key, config::AppContext context) : context_(std::move(context)) {}

    static std::unique_ptr<App> build(Builder builder, config::AppContext context,
                                      std::size_t workers = TaskPool::default_worker_count());

    [[nodiscard]] const config::AppContext& context() const noexcept { return context_; }
    // bridge_ is set only by build, which is the only way to make an App, so it is non-null here.
    [[nodiscard]] Bridge& bridge() noexcept { return *bridge_; }
    [[nodiscard]] const Bridge& bridge() const noexcept { return *bridge_; }
    [[nodiscard]] TaskPool& tasks() noexcept { return *tasks_; }

    // Calls the set-up hook; the platform does so once, after the window exists.
    Result<void> run_setup();

    App(const App&) = delete;
    App& operator=(const App&) = delete;

private:
    config::AppContext context_;
    std::shared_ptr<ManagedState> state_;
    std::shared_ptr<TaskPool> tasks_;
    std::unique_ptr<Bridge> bridge_;
    SetupHook setup_;
    bool setup_done_ = false;
};

}  // namespace morquil::framework
