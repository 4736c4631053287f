// Taking turns with other programs that write in the same directory.
#include "runtime/dirlock.h"

#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <system_error>
#include <thread>

#include "runtime/filedesc.h"
#include "runtime/sysutils.h"

namespace {
[[noreturn]] void raise(const std::string& dir, int err) {
    throw EInOutError("cannot lock " + dir + ": " + std::generic_category().message(err), err);
}
}  // namespace

DirectoryLock::DirectoryLock(const std::string& dir) {
    fd_ = runtime_detail::openDirectory(dir);
    if (fd_ < 0) raise(dir, errno);
    // A save holds the lock for milliseconds: one held for seconds is a program that hangs.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        if (err == EINTR) continue;
        if (err != EWOULDBLOCK) return;  // no locks here (ENOLCK, EINVAL): writes go on unlocked
        if (std::chrono::steady_clock::now() > deadline) {
            ::close(fd_);
            fd_ = -1;
            raise(dir, err);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

DirectoryLock::~DirectoryLock() {
    if (fd_ >= 0) ::close(fd_);  // releases the lock
}
