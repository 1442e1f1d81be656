#include "framework/folder_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace morquil::framework {

FolderLock FolderLock::take(const std::string& path) {
    // Close-on-exec: the web view's helper processes must not inherit the lock and keep it after
    // the program has ended. A lock file left by an earlier run is opened read-only when it cannot
    // be opened for writing: locking needs no more.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return FolderLock(-1, Outcome::unavailable, std::strerror(errno));
    int locked;
    do {
        locked = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked == 0) return FolderLock(fd, Outcome::taken, {});
    const int error = errno;
    ::close(fd);
    if (error == EWOULDBLOCK) return FolderLock(-1, Outcome::held_elsewhere, {});
    return FolderLock(-1, Outcome::unavailable, std::strerror(error));
}

FolderLock::FolderLock(FolderLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), outcome_(other.outcome_), cause_(std::move(other.cause_)) {}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
    if (this != &other) {
        release();
        fd_ = std::exchange(other.fd_, -1);
        outcome_ = other.outcome_;
        cause_ = std::move(other.cause_);
    }
    return *this;
}

FolderLock::~FolderLock() { release(); }

void FolderLock::release() noexcept {
    if (fd_ >= 0) ::close(fd_);  // closing the only descriptor lets go of the lock
    fd_ = -1;
}

}  // namespace morquil::framework
