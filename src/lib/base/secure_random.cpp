/*
 * Fills a caller's buffer completely from the kernel's random source or reports why it could not.
 */
#include "base/secure_random.hpp"

#include <sys/random.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace morquil::base {

Result<void> fill_secure_random(std::span<std::uint8_t> out) {
    std::size_t done = 0;
    while (done < out.size()) {
        // getrandom may return fewer bytes than asked, so the loop resumes at done. An
        // interruption is retried, and any other error stops with the system's message.
        const ssize_t got = ::getrandom(out.data() + done, out.size() - done, 0);
        if (got < 0) {
            if (errno == EINTR) continue;
            return make_error(ErrorCode::internal,
                              std::string("no se pudo leer la fuente de azar del sistema: ") + std::strerror(errno));
        }
        done += static_cast<std::size_t>(got);
    }
    return {};
}

}  // namespace morquil::base
