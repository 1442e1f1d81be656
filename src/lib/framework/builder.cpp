/*
 * Makes a builder that carries a fresh random invoke key, and turns a filled builder plus the app
 * context into an App. The builder's state, set-up hook, dispatcher and plug-ins move into the
 * App, a task pool is started, and a Bridge is built that owns the plug-ins and the key. run_setup
 * calls the hook at most once per App.
 */
#include "framework/builder.hpp"

#include <array>

#include "base/secure_random.hpp"
#include "framework/z85.hpp"

namespace morquil::framework {

Result<Builder> Builder::create() {
    auto bytes = base::secure_random_bytes<16>();
    // If the random source fails, its error is returned and no builder exists, so there is never a
    // run without a key.
    if (!bytes) return bytes.error();
    Builder builder;
    builder.invoke_key_ = *z85_encode(*bytes);  // 16 bytes: always a multiple of four
    return builder;
}

std::unique_ptr<App> App::build(Builder builder, config::AppContext context, std::size_t workers) {
    // Key is private to App, so only App's own members, such as this one, can construct an App.
    auto app = std::make_unique<App>(Key{}, std::move(context));
    app->state_ = std::move(builder.state_);
    app->tasks_ = std::make_shared<TaskPool>(workers);
    app->setup_ = std::move(builder.setup_);

    // The core facilities first, then the builder's plug-ins in the order they were added.
    std::vector<std::unique_ptr<Plugin>> plugins;
    for (const char* core : {"app", "event", "image", "menu", "path", "resources", "tray", "webview", "window"}) {
        plugins.push_back(make_core_plugin(core));
    }
    for (auto& plugin : builder.plugins_) plugins.push_back(std::move(plugin));

    // Reads the config from app->context_, because `context` was moved into the App above and is
    // empty by now.
    const auto& config = app->context_.config;
    AppInfo info{app->context_.package.name, config.version, config.identifier};
    // state_ and tasks_ must already be assigned here, because the AppHandle is built from them.
    app->bridge_ = std::make_unique<Bridge>(std::move(builder.invoke_key_), app->context_.acl, std::move(info),
                                            std::move(plugins), std::move(builder.dispatcher_),
                                            AppHandle{app->state_, app->tasks_});
    return app;
}

Result<void> App::run_setup() {
    if (setup_done_) return {};
    // The flag is set before the hook runs, so a failing hook is not called again: its error is
    // returned once, and later calls return success.
    setup_done_ = true;
    return setup_(*this);
}

}  // namespace morquil::framework
