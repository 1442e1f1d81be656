#pragma once

// Runs the application on GTK 3 + WebKitGTK 4.1: the window, its web view, the page's origin,
// the bridge, native dialogs, downloads and the storage folder. No toolkit type appears here.

#include "framework/builder.hpp"
#include "framework/result.hpp"

namespace morquil::platform::gtk {

// Whether a display can be opened; initialises GTK on the calling (main) thread.
Result<void> init_toolkit();

// Creates the window and runs the event loop on the calling thread until the window closes.
Result<void> run_application(framework::App& app);

}  // namespace morquil::platform::gtk
