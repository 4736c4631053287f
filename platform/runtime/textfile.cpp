// Text files of the run-time library: bind a path, read lines, write lines, close.
#include "runtime/textfile.h"

#include "runtime/sysutils.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <string>
#include <system_error>
#include <unistd.h>

namespace {

std::string reason(int err) { return std::generic_category().message(err); }

[[noreturn]] void raise(const std::string& message, int err) { throw EInOutError(message, err); }

}  // namespace

TextFile::~TextFile() {
    if (fd_ < 0) return;
    // Best effort, without a word: what is buffered goes out, then the descriptor is released.
    if (mode_ == Mode::Writing) {
        try {
            flushBuffer();
        } catch (const EInOutError&) {
        }
    }
    ::close(fd_);
}

void TextFile::Assign(const std::string& path) {
    if (IsOpen()) Close();
    path_ = path.substr(0, MaxPathBytes);
}

void TextFile::fail(const char* action, int err) const {
    raise(std::string("cannot ") + action + " " + path_ + ": " + reason(err), err);
}

void TextFile::Reset() {
    if (IsOpen()) Close();
    int fd;
    do fd = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        const int err = errno;
        raise("cannot open " + path_ + " for reading: " + reason(err), err);
    }
    fd_ = fd;
    mode_ = Mode::Reading;
    buffer_.clear();
    bufferPos_ = 0;
    atEnd_ = false;
    consumed_ = 0;
}

bool TextFile::IsRegularFile() const {
    struct stat st;
    return fd_ >= 0 && ::fstat(fd_, &st) == 0 && S_ISREG(st.st_mode);
}

long long TextFile::FileSize() const {
    struct stat st;
    return fd_ >= 0 && ::fstat(fd_, &st) == 0 ? static_cast<long long>(st.st_size) : 0;
}

void TextFile::LimitReading(size_t maxBytes, size_t maxLineBytes) {
    maxBytes_ = maxBytes;
    maxLineBytes_ = maxLineBytes;
}

void TextFile::Rewrite() {
    if (IsOpen()) Close();
    int fd;
    do fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        const int err = errno;
        raise("cannot open " + path_ + " for writing: " + reason(err), err);
    }
    fd_ = fd;
    mode_ = Mode::Writing;
    buffer_.clear();
    bufferPos_ = 0;
    atEnd_ = false;
}

// Replaces the (consumed) buffer with the next bytes of the file; sets atEnd_ when there are none.
void TextFile::fillBuffer() {
    buffer_.resize(BufferBytes);
    ssize_t got;
    do got = ::read(fd_, buffer_.data(), buffer_.size());
    while (got < 0 && errno == EINTR);
    if (got < 0) {
        const int err = errno;
        buffer_.clear();
        bufferPos_ = 0;
        fail("read", err);
    }
    buffer_.resize(static_cast<size_t>(got));
    bufferPos_ = 0;
    if (got == 0) atEnd_ = true;
    consumed_ += static_cast<size_t>(got);
    if (consumed_ > maxBytes_) {
        buffer_.clear();
        raise("cannot read " + path_ + ": more than " + std::to_string(maxBytes_) + " bytes", EFBIG);
    }
}

// Writes out the whole buffer. On failure the buffered bytes are dropped (they are lost either way),
// so that a later Close does not report the same failure twice.
void TextFile::flushBuffer() {
    size_t done = 0;
    while (done < buffer_.size()) {
        const ssize_t put = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
        if (put < 0) {
            if (errno == EINTR) continue;
            const int err = errno;
            buffer_.clear();
            fail("write", err);
        }
        done += static_cast<size_t>(put);
    }
    buffer_.clear();
}

namespace {

[[noreturn]] void notOpen(const std::string& path, const char* purpose) {
    raise(path + " is not open" + purpose, 0);
}

}  // namespace

std::string TextFile::ReadLn() {
    if (mode_ != Mode::Reading) notOpen(path_, mode_ == Mode::Closed ? "" : " for reading");
    std::string line;
    for (;;) {
        if (bufferPos_ >= buffer_.size()) {
            if (atEnd_) return line;
            fillBuffer();
            continue;
        }
        const size_t end = buffer_.find_first_of("\r\n", bufferPos_);
        const size_t taken = (end == std::string::npos ? buffer_.size() : end) - bufferPos_;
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
    if (mode_ != Mode::Reading) notOpen(path_, mode_ == Mode::Closed ? "" : " for reading");
    if (bufferPos_ < buffer_.size()) return false;
    if (!atEnd_) fillBuffer();
    return bufferPos_ >= buffer_.size();
}

void TextFile::Write(const std::string& text) {
    if (mode_ != Mode::Writing) notOpen(path_, mode_ == Mode::Closed ? "" : " for writing");
    buffer_ += text;
    if (buffer_.size() >= BufferBytes) flushBuffer();
}

void TextFile::WriteLn(const std::string& text) {
    if (mode_ != Mode::Writing) notOpen(path_, mode_ == Mode::Closed ? "" : " for writing");
    buffer_ += text;
    buffer_ += '\n';
    if (buffer_.size() >= BufferBytes) flushBuffer();
}

void TextFile::Close() {
    if (!IsOpen()) notOpen(path_, "");
    std::optional<EInOutError> failure;
    if (mode_ == Mode::Writing) {
        try {
            flushBuffer();
        } catch (const EInOutError& e) {
            failure = e;
        }
        // EINVAL/EROFS: the file (a pipe, a terminal, /dev/full...) cannot be synchronised; nothing lost.
        if (::fsync(fd_) != 0 && errno != EINVAL && errno != EROFS && !failure) {
            const int err = errno;
            failure = EInOutError("cannot write " + path_ + ": " + reason(err), err);
        }
    }
    const int fd = fd_;
    fd_ = -1;
    mode_ = Mode::Closed;
    buffer_.clear();
    bufferPos_ = 0;
    atEnd_ = false;
    // close() is not retried on EINTR: on Linux the descriptor is released anyway.
    if (::close(fd) != 0 && errno != EINTR && !failure) {
        const int err = errno;
        failure = EInOutError("cannot close " + path_ + ": " + reason(err), err);
    }
    if (failure) throw *failure;
}

void ReplaceFile(const std::string& from, const std::string& to) {
    if (::rename(from.c_str(), to.c_str()) != 0) {
        const int err = errno;
        raise("cannot replace " + to + " with " + from + ": " + reason(err), err);
    }
}

bool DeleteFile(const std::string& path) { return ::unlink(path.c_str()) == 0; }
