#include "framework/fatal.hpp"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace morquil::framework {

namespace {

[[noreturn]] void die(const std::string& line) {
    std::fputs(line.c_str(), stderr);
    std::fflush(nullptr);
    // Worker threads may still be inside a network call: end at once instead of joining them.
    std::_Exit(kFatalExitCode);
}

}  // namespace

void fatal(std::string_view message, std::source_location where) {
    std::string line = "morquil: ";
    line.append(message);
    line += " (";
    line += where.file_name();
    line += ':';
    line += std::to_string(where.line());
    line += ")\n";
    die(line);
}

void fatal_plain(std::string_view message) {
    std::string line = "morquil: ";
    line.append(message);
    line += '\n';
    die(line);
}

}  // namespace morquil::framework
