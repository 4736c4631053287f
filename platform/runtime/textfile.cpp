// Text files of the run-time library: bind a path, read lines, close.
#include "runtime/textfile.h"

#include "runtime/sysutils.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <string>
#include <system_error>
#include <unistd.h>

namespace {

std::string reason(int err) { return std::generic_category().message(err); }

[[noreturn]] void raise(const std::string& message, int err) { throw EInOutError(message, err); }

}  // namespace

TextFile::~TextFile() {
    if (fd_ >= 0) ::close(fd_);
}

void TextFile::Assign(const std::string& path) {
    // Close may raise before the new path is bound.
    if (IsOpen()) Close();
    path_ = path.substr(0, MaxPathBytes);
}

void TextFile::fail(const char* action, int err) const {
    raise(std::string("cannot ") + action + " " + path_ + ": " + reason(err), err);
}

void TextFile::Reset() {
    if (IsOpen()) Close();
    int fd;
    // O_NONBLOCK lets a FIFO open at once. An open interrupted by a signal is retried.
    do fd = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        const int err = errno;
        raise("cannot open " + path_ + " for reading: " + reason(err), err);
    }
    fd_ = fd;
    buffer_.clear();
    bufferPos_ = 0;
    atEnd_ = false;
    // consumed_ restarts so maxBytes_ counts from this Reset. The limits themselves carry over.
    consumed_ = 0;
}

bool TextFile::IsRegularFile() const {
    struct stat st;
    return fd_ >= 0 && ::fstat(fd_, &st) == 0 && S_ISREG(st.st_mode);
}

long long TextFile::FileSize() const {
    struct stat st;
    // 0 both when the file is closed and when fstat fails, the same as for an empty file.
    return fd_ >= 0 && ::fstat(fd_, &st) == 0 ? static_cast<long long>(st.st_size) : 0;
}

void TextFile::LimitReading(size_t maxBytes, size_t maxLineBytes) {
    maxBytes_ = maxBytes;
    maxLineBytes_ = maxLineBytes;
}

// Replaces the (consumed) buffer with the next bytes of the file; sets atEnd_ when there are none.
void TextFile::fillBuffer() {
    // The buffer is grown to a full read, then cut to the bytes actually read.
    buffer_.resize(BufferBytes);
    ssize_t got;
    do got = ::read(fd_, buffer_.data(), buffer_.size());
    while (got < 0 && errno == EINTR);
    if (got < 0) {
        const int err = errno;
        // The buffer is emptied before raising, so bufferPos_ equals its size and the next call
        // reads again.
        buffer_.clear();
        bufferPos_ = 0;
        fail("read", err);
    }
    buffer_.resize(static_cast<size_t>(got));
    bufferPos_ = 0;
    if (got == 0) atEnd_ = true;
    consumed_ += static_cast<size_t>(got);
    // Checked after counting. With maxBytes 5000, the first 4096 bytes pass, the second read
    // brings the total to 8192, and it raises with that buffer dropped.
    if (consumed_ > maxBytes_) {
        buffer_.clear();
        raise("cannot read " + path_ + ": more than " + std::to_string(maxBytes_) + " bytes", EFBIG);
    }
}

namespace {

[[noreturn]] void notOpen(const std::string& path) { raise(path + " is not open", 0); }

}  // namespace

std::string TextFile::ReadLn() {
    if (!IsOpen()) notOpen(path_);
    std::string line;
    for (;;) {
        if (bufferPos_ >= buffer_.size()) {
            // At the end, a last line without a line end is returned as it is. When no byte is
            // left, the text is empty.
            if (atEnd_) return line;
            fillBuffer();
            continue;
        }
        const size_t end = buffer_.find_first_of("\r\n", bufferPos_);
        const size_t taken = (end == std::string::npos ? buffer_.size() : end) - bufferPos_;
        // Checked before appending, so the line never grows past the limit. With a limit of 10, 6
        // bytes held and 5 more taken give 11, which raises.
        if (line.size() + taken > maxLineBytes_)
            raise("cannot read " + path_ + ": a line longer than " + std::to_string(maxLineBytes_) + " bytes",
                  E2BIG);
        if (end == std::string::npos) {
            line.append(buffer_, bufferPos_, std::string::npos);
            bufferPos_ = buffer_.size();
            continue;
        }
        line.append(buffer_, bufferPos_, end - bufferPos_);
        const bool cr = buffer_[end] == '\r';
        bufferPos_ = end + 1;
        if (cr) {
            // CR LF is one line end, even when the LF only comes with the next fill of the buffer.
            if (bufferPos_ >= buffer_.size() && !atEnd_) fillBuffer();
            if (bufferPos_ < buffer_.size() && buffer_[bufferPos_] == '\n') ++bufferPos_;
        }
        return line;
    }
}

bool TextFile::Eof() {
    if (!IsOpen()) notOpen(path_);
    if (bufferPos_ < buffer_.size()) return false;
    // Eof may read a whole buffer ahead, so it can raise the read or limit errors.
    if (!atEnd_) fillBuffer();
    return bufferPos_ >= buffer_.size();
}

void TextFile::Close() {
    if (!IsOpen()) notOpen(path_);
    const int fd = fd_;
    // The state is cleared before the close, so the file counts as closed even when the close
    // raises.
    fd_ = -1;
    buffer_.clear();
    bufferPos_ = 0;
    atEnd_ = false;
    // close() is not retried on EINTR: on Linux the descriptor is released anyway.
    if (::close(fd) != 0 && errno != EINTR) {
        const int err = errno;
        fail("close", err);
    }
}
