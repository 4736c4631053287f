// File descriptors for the whole-file writes.
#include "runtime/filedesc.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace runtime_detail {

// Closes the descriptor held, then takes other's and empties other, so that only one of them
// closes it; moving an object into itself changes nothing.
Fd& Fd::operator=(Fd&& other) noexcept {
    if (this != &other) {
        reset(other.fd_);
        other.fd_ = -1;
    }
    return *this;
}

void Fd::reset(int fd) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
}

int Fd::close() {
    const int fd = fd_;
    // Emptied before closing, so the destructor does not close the same number again, even when
    // this close fails.
    fd_ = -1;
    // Not retried on EINTR: on Linux the descriptor is released anyway.
    return fd >= 0 && ::close(fd) != 0 && errno != EINTR ? errno : 0;
}

int openDirectory(const std::string& dir) {
    return ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

int writeAt(int fd, const std::string& bytes, off_t offset) {
    size_t done = 0;
    // pwrite may write fewer bytes than asked: of 10 bytes, 4 written means the next call writes
    // the last 6 at offset + 4.
    while (done < bytes.size()) {
        const ssize_t put = ::pwrite(fd, bytes.data() + done, bytes.size() - done, offset + off_t(done));
        if (put < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        done += size_t(put);
    }
    return 0;
}

int syncFile(int fd) { return ::fsync(fd) != 0 && errno != EINVAL && errno != EROFS ? errno : 0; }

int fillAndClose(Fd& file, const std::string& content) {
    int err = writeAt(file.get(), content, 0);
    if (err == 0) err = syncFile(file.get());
    // Runs even after a failed write, so the descriptor is always released; the first failure wins
    // over the close's.
    const int closeErr = file.close();
    return err != 0 ? err : closeErr;
}

}  // namespace runtime_detail
