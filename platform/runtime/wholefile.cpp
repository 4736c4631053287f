// Writing a file's whole content in one call: aside then renamed or linked into place, or rewritten in
// place where that alone keeps the file as it was.
#include "runtime/wholefile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <string>
#include <system_error>

#include "runtime/sysutils.h"

namespace {

[[noreturn]] void raise(const std::string& what, const std::string& path, int err) {
    throw EInOutError("cannot " + what + " " + path + ": " + std::generic_category().message(err), err);
}

// A file descriptor closed when it goes out of scope.
class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() { reset(); }
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    void reset(int fd = -1) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = fd;
    }
    // Closes and reports the close's failure (0 or an errno value).
    int close() {
        const int fd = fd_;
        fd_ = -1;
        return fd >= 0 && ::close(fd) != 0 && errno != EINTR ? errno : 0;
    }

private:
    int fd_;
};

int openDirectory(const std::string& dir) {
    return ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

// Writes all of bytes at offset; 0 or the errno value of the failure.
int writeAt(int fd, const std::string& bytes, off_t offset) {
    size_t done = 0;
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

// Makes what was written durable; 0 or the errno value. Files that cannot be synchronised lose nothing.
int syncFile(int fd) { return ::fsync(fd) != 0 && errno != EINVAL && errno != EROFS ? errno : 0; }

// Writes the whole content into an open, empty file, makes it durable and closes it; 0 or an errno value.
int fillAndClose(Fd& file, const std::string& content) {
    int err = writeAt(file.get(), content, 0);
    if (err == 0) err = syncFile(file.get());
    const int closeErr = file.close();
    return err != 0 ? err : closeErr;
}

// The scratch folder inside an open directory, opened; invalid when it cannot be made or is no
// directory of this user's (a link, a player's file of that name, another user's folder).
class Scratch {
public:
    Scratch(int dirFd, const ScratchFolder& folder) : dirFd_(dirFd), name_(folder.name) {}
    ~Scratch() {
        fd_.reset();
        if (!name_.empty()) ::unlinkat(dirFd_, name_.c_str(), AT_REMOVEDIR);  // only once empty
    }

    // Creates a new, empty file in the folder, readable and writable as any new file of ours; its name
    // goes to fileName. Invalid, with errno, when the folder takes no file. Another program's save may
    // remove the folder between its creation and ours: it is then made again.
    Fd createFile(std::string& fileName) {
        static std::mt19937_64 random{std::random_device{}()};
        for (int attempt = 0; attempt < 8; ++attempt) {
            if (!fd_.valid() && !open()) return Fd();
            fileName = "new-" + std::to_string(random());
            const int fd = ::openat(fd_.get(), fileName.c_str(),
                                    O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
            if (fd >= 0) return Fd(fd);
            if (errno == ENOENT) fd_.reset();  // the folder is gone: make it again
            else if (errno != EEXIST) return Fd();
        }
        return Fd();
    }

    int fd() const { return fd_.get(); }

private:
    bool open() {
        ::mkdirat(dirFd_, name_.c_str(), 0777);
        fd_.reset(::openat(dirFd_, name_.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (!fd_.valid()) return false;
        struct stat st;
        if (::fstat(fd_.get(), &st) != 0 || st.st_uid != ::geteuid()) {
            fd_.reset();
            errno = EACCES;
            return false;
        }
        return true;
    }

    int dirFd_;
    std::string name_;
    Fd fd_;
};

// Rewrites a regular file in place, never through a link. The old content is read first, so that it can
// be written back should the new one not be written in full.
void rewriteInPlace(int dirFd, const std::string& name, const std::string& path, const std::string& content) {
    Fd file(::openat(dirFd, name.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC));
    if (!file.valid()) raise("write", path, errno == ELOOP ? EACCES : errno);
    struct stat st;
    if (::fstat(file.get(), &st) != 0) raise("write", path, errno);
    if (!S_ISREG(st.st_mode)) raise("write", path, EINVAL);
    std::string old(size_t(st.st_size), '\0');
    const ssize_t got = ::pread(file.get(), old.data(), old.size(), 0);
    old.resize(got > 0 ? size_t(got) : 0);
    // Reserving the room first makes a full disk fail before a single byte is changed.
    if (content.size() > old.size() && ::fallocate(file.get(), 0, 0, off_t(content.size())) != 0 &&
        errno != EOPNOTSUPP && errno != ENOSYS)
        raise("write", path, errno);
    int err = writeAt(file.get(), content, 0);
    if (err == 0 && ::ftruncate(file.get(), off_t(content.size())) != 0) err = errno;
    if (err == 0) err = syncFile(file.get());
    if (err != 0) {
        if (writeAt(file.get(), old, 0) == 0 && ::ftruncate(file.get(), off_t(old.size())) == 0)
            syncFile(file.get());
        raise("write", path, err);
    }
    if (const int closeErr = file.close()) raise("close", path, closeErr);
}

// True when the file at fd can be made to have the owner and group of st.
bool takeOwnerOf(int fd, const struct stat& st) {
    struct stat mine;
    if (::fstat(fd, &mine) != 0) return false;
    if (mine.st_uid == st.st_uid && mine.st_gid == st.st_gid) return true;
    return ::fchown(fd, st.st_uid, st.st_gid) == 0;
}

}  // namespace

void ReplaceWholeFile(const std::string& dir, const std::string& name, const std::string& content,
                      const ScratchFolder& folder) {
    const std::string path = dir + name;
    Fd dirFd(openDirectory(dir));
    if (!dirFd.valid()) raise("write", path, errno);
    struct stat old;
    const bool exists = ::fstatat(dirFd.get(), name.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0;
    if (exists && S_ISDIR(old.st_mode)) raise("write", path, EISDIR);
    if (exists && ::faccessat(dirFd.get(), name.c_str(), W_OK, AT_EACCESS) != 0) raise("write", path, errno);
    const bool regular = exists && S_ISREG(old.st_mode);

    // A hard link would be broken by a rename: the file is rewritten in place.
    if (!regular || old.st_nlink == 1) {
        Scratch scratch(dirFd.get(), folder);
        std::string tempName;
        Fd temp = scratch.createFile(tempName);
        const int scratchErr = errno;
        if (temp.valid()) {
            const bool keepsFile =
                !regular || (::fchmod(temp.get(), old.st_mode & 0777) == 0 && takeOwnerOf(temp.get(), old));
            if (keepsFile) {
                const int err = fillAndClose(temp, content);
                if (err == 0 && ::renameat(scratch.fd(), tempName.c_str(), dirFd.get(), name.c_str()) == 0) {
                    ::fsync(dirFd.get());
                    return;
                }
                ::unlinkat(scratch.fd(), tempName.c_str(), 0);
                if (err != 0 || !regular) raise("write", path, err != 0 ? err : errno);
            } else {
                ::unlinkat(scratch.fd(), tempName.c_str(), 0);
            }
        } else if (!exists) {
            // No scratch folder: a file that is not there yet is created in its place.
            Fd file(::openat(dirFd.get(), name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                             0666));
            if (!file.valid()) raise("write", path, errno == EEXIST ? scratchErr : errno);
            if (const int err = fillAndClose(file, content)) {
                ::unlinkat(dirFd.get(), name.c_str(), 0);
                raise("write", path, err);
            }
            return;
        } else if (!regular) {
            raise("write", path, scratchErr);
        }
    }
    rewriteInPlace(dirFd.get(), name, path, content);
}

bool CreateWholeFile(const std::string& dir, const std::string& name, const std::string& content,
                     const ScratchFolder& folder) {
    const std::string path = dir + name;
    Fd dirFd(openDirectory(dir));
    if (!dirFd.valid()) raise("create", path, errno);
    {
        Scratch scratch(dirFd.get(), folder);
        std::string tempName;
        Fd temp = scratch.createFile(tempName);
        if (temp.valid()) {
            const int err = fillAndClose(temp, content);
            const int linked =
                err == 0 ? ::linkat(scratch.fd(), tempName.c_str(), dirFd.get(), name.c_str(), 0) : -1;
            const int linkErr = errno;
            ::unlinkat(scratch.fd(), tempName.c_str(), 0);
            if (err != 0) raise("create", path, err);
            if (linked == 0) return true;
            if (linkErr == EEXIST) return false;
            // A file system without hard links: created in place below.
        }
    }
    Fd file(::openat(dirFd.get(), name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
    if (!file.valid()) {
        if (errno == EEXIST) return false;
        raise("create", path, errno);
    }
    if (const int err = fillAndClose(file, content)) {
        ::unlinkat(dirFd.get(), name.c_str(), 0);
        raise("create", path, err);
    }
    return true;
}
