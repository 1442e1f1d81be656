// Prints the bridge script the host injects, with the given key (for the script's own tests).
//   print_bridge_script <key>

#include <cstdio>

#include "framework/bridge.hpp"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: print_bridge_script <key>\n", stderr);
        return 2;
    }
    const auto script = morquil::framework::bridge_init_script(argv[1], morquil::framework::kBridgeHandlerName, "main");
    std::fwrite(script.data(), 1, script.size(), stdout);
    return 0;
}
