#pragma once

// An unrecoverable start-up or run failure: one line on standard error, exit code 101.

#include <source_location>
#include <string_view>

namespace morquil::framework {

inline constexpr int kFatalExitCode = 101;

[[noreturn]] void fatal(std::string_view message, std::source_location where = std::source_location::current());

// Without the source location: the context thread's one line (the failure is the context itself).
[[noreturn]] void fatal_plain(std::string_view message);

}  // namespace morquil::framework
