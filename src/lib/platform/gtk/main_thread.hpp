#pragma once

// Work handed back to the main thread, where every GTK and WebKit call is made.

#include <glib.h>

#include <functional>
#include <memory>

namespace morquil::platform::gtk {

inline void post_to_main(std::function<void()> work) {
    using Work = std::function<void()>;
    auto boxed = std::make_unique<Work>(std::move(work));
    g_main_context_invoke_full(
        nullptr, G_PRIORITY_DEFAULT,
        [](gpointer data) -> gboolean {
            (*static_cast<Work*>(data))();
            return G_SOURCE_REMOVE;
        },
        boxed.release(), [](gpointer data) { std::unique_ptr<Work> owned(static_cast<Work*>(data)); });
}

}  // namespace morquil::platform::gtk
