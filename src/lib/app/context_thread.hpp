#pragma once

// Runs build_app_context on a thread of its own with an 8 MiB stack and waits for it.

#include <cstddef>
#include <functional>

#include "config/app_context.hpp"

namespace morquil::app {

inline constexpr std::size_t kContextStackBytes = 8u * 1024u * 1024u;

// Thread names on Linux hold 15 characters.
inline constexpr const char* kContextThreadName = "app-context";

// Runs work on a new thread with the given stack and waits for it to end; the error's message
// starts "unable to create thread with 8MiB stack" when the thread cannot start.
Result<void> run_on_thread_with_stack(const std::function<void()>& work, std::size_t stack_bytes, const char* name);

// An error whose message starts "unable to create thread with 8MiB stack" when the thread cannot
// start; otherwise what build_app_context returned.
Result<config::AppContext> build_context_on_thread(assets::PageAssetStore assets,
                                                   std::size_t stack_bytes = kContextStackBytes);

}  // namespace morquil::app
