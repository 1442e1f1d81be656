#include "app/run.hpp"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/context_thread.hpp"
#include "app/dispatch.hpp"
#include "app/velm.hpp"
#include "framework/builder.hpp"
#include "framework/fatal.hpp"
#include "platform/gtk/gtk_runtime.hpp"

namespace morquil::app {

void run() {
    using framework::fatal;

    // 1. The builder with the framework's defaults and this run's invoke key.
    auto builder = framework::Builder::create();
    if (!builder) fatal(builder.error().message);

    // 2-3. The session map as managed state (a second value of its type would be fatal).
    if (auto managed = builder->manage(std::make_shared<velm::VelmSessions>()); !managed) {
        fatal(managed.error().message);
    }

    // 4. The page's own command.
    builder->invoke_handler(dispatch_app_command);

    // 5. The file-system facility, then the dialog facility.
    builder->plugin(framework::make_fs_plugin());
    builder->plugin(framework::make_dialog_plugin());

    // 6. The set-up hook.
    builder->setup(setup_hook);

    // 7. The page's files.
    auto assets = assets::PageAssetStore::embedded();

    // 8-9. The context, built on its own thread with an 8 MiB stack.
    auto context = build_context_on_thread(assets);
    if (!context) {
        if (context.error().message.starts_with("unable to create thread")) fatal(context.error().message);
        framework::fatal_plain("the generated application context failed during its creation: " +
                               context.error().message);
    }

    // 10. The application: the window, its page and the event loop.
    if (auto display = platform::gtk::init_toolkit(); !display) {
        fatal("error while running the application: " + display.error().message);
    }
    velm::global_init();  // before the task pool starts
    auto app = framework::App::build(std::move(*builder), std::move(*context));
    if (auto ran = platform::gtk::run_application(*app); !ran) {
        // 11.
        fatal("error while running the application: " + ran.error().message);
    }

    // The window closed. Worker threads may still wait on the network: end now, without joining them.
    std::fflush(nullptr);
    std::_Exit(EXIT_SUCCESS);
}

}  // namespace morquil::app
