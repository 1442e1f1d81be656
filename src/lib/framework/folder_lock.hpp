#pragma once

// An exclusive lock on a file, held from taking it until the owner goes (or the process ends, the
// system then lets go of it, also after a crash or a kill). A second taker, in this process or
// another, is refused at once instead of waiting.

#include <string>
#include <utility>

namespace morquil::framework {

class FolderLock {
public:
    enum class Outcome { taken, held_elsewhere, unavailable };

    // Opens (creating it when missing) and locks `path`. `unavailable` when the file cannot be
    // opened or locked at all, with the system's cause in `cause`.
    static FolderLock take(const std::string& path);

    FolderLock() = default;  // holds nothing

    FolderLock(FolderLock&& other) noexcept;
    FolderLock& operator=(FolderLock&& other) noexcept;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock();

    [[nodiscard]] Outcome outcome() const noexcept { return outcome_; }
    [[nodiscard]] const std::string& cause() const noexcept { return cause_; }

private:
    FolderLock(int fd, Outcome outcome, std::string cause) : fd_(fd), outcome_(outcome), cause_(std::move(cause)) {}
    void release() noexcept;

    int fd_ = -1;
    Outcome outcome_ = Outcome::unavailable;
    std::string cause_;
};

}  // namespace morquil::framework
