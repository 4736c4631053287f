// File descriptors for the whole-file writes: closed when they go out of scope, written in full,
// made durable. Used inside the run-time library only.
#pragma once
#include <sys/types.h>

#include <string>

namespace runtime_detail {

// A file descriptor closed when it goes out of scope.
class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    Fd(Fd&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    Fd& operator=(Fd&& other) noexcept;
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() { reset(); }
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    void reset(int fd = -1);
    // Closes and reports the close's failure (0 or an errno value).
    int close();

private:
    int fd_;
};

// Opens a directory ("" is the working directory); -1 with errno on failure.
int openDirectory(const std::string& dir);
// Writes all of bytes at offset; 0 or the errno value of the failure.
int writeAt(int fd, const std::string& bytes, off_t offset);
// Makes what was written durable; 0 or the errno value. Files that cannot be synchronised lose nothing.
int syncFile(int fd);
// Writes the whole content into an open, empty file, makes it durable and closes it; 0 or an errno value.
int fillAndClose(Fd& file, const std::string& content);

}  // namespace runtime_detail
