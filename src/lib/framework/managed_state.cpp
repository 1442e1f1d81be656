/*
 * Turns a type_info into a readable type name for error messages, using the ABI demangler.
 */
#include "framework/managed_state.hpp"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace morquil::framework {

std::string demangled_type_name(const std::type_info& type) {
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                           &std::free);
    // Falls back to the raw name when demangling fails; the demangled buffer is released with
    // free.
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

}  // namespace morquil::framework
