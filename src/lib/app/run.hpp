#pragma once

namespace morquil::app {

// Assembles the host, builds the context on its own thread and runs the window event loop.
// Ends the process: 0 when the window closes, 101 on any fatal failure.
[[noreturn]] void run();

}  // namespace morquil::app
