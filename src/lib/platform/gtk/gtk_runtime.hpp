#pragma once

// Runs the application on GTK 3 + WebKitGTK 4.1: the window, its web view, the page's origin,
// the bridge, native dialogs, downloads and the storage folder. No toolkit type appears here.

#include "framework/builder.hpp"
#include "framework/result.hpp"

namespace morquil::platform::gtk {

// Whether a display can be opened; initialises GTK on the calling (main) thread.
Result<void> init_toolkit();

// Makes and checks the data folder, then creates the window and runs the event loop on the calling
// thread until the window closes. Returns at once, with success, when the program already runs on
// the same data folder (its window is brought to the front where the session bus reaches it); a
// data folder that cannot keep the records is refused with an error box, then the error.
Result<void> run_application(framework::App& app);

}  // namespace morquil::platform::gtk
