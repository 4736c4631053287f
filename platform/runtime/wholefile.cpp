// Writing a file's whole content in one call. Each way of writing is a strategy of its own: by rename
// from the scratch folder, rewritten in place, created in place; a new file is put in place without
// replacing anything, by a hard link, by an exclusive rename, or created exclusively as a last resort.
#include "runtime/wholefile.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

#include "runtime/filedesc.h"
#include "runtime/scratch.h"
#include "runtime/sysutils.h"

using runtime_detail::Fd;
using runtime_detail::fillAndClose;
using runtime_detail::Scratch;
using runtime_detail::ScratchFile;
using runtime_detail::syncFile;
using runtime_detail::writeAt;

namespace {

[[noreturn]] void raise(const std::string& what, const std::string& path, int err) {
    throw EInOutError("cannot " + what + " " + path + ": " + std::generic_category().message(err), err);
}

// The entry a write is for, in its open directory, as it was found.
struct Target {
    int dirFd;
    std::string name, path;
    bool exists = false;
    struct stat st {};
    bool regular() const { return exists && S_ISREG(st.st_mode); }
};

// Looks at the entry before a replacement: a directory, or an entry the user may not write (what a link
// leads to included), is refused.
Target inspect(int dirFd, const std::string& name, const std::string& path) {
    Target target{dirFd, name, path};
    target.exists = ::fstatat(dirFd, name.c_str(), &target.st, AT_SYMLINK_NOFOLLOW) == 0;
    if (target.exists && S_ISDIR(target.st.st_mode)) raise("write", path, EISDIR);
    if (target.exists && ::faccessat(dirFd, name.c_str(), W_OK, AT_EACCESS) != 0) raise("write", path, errno);
    return target;
}

// Gives the scratch file the old file's permission bits (0777 only), owner and group; false when this
// user cannot give them.
bool takeModeAndOwner(int fd, const struct stat& old) {
    if (::fchmod(fd, old.st_mode & 0777) != 0) return false;
    struct stat mine;
    if (::fstat(fd, &mine) != 0) return false;
    if (mine.st_uid == old.st_uid && mine.st_gid == old.st_gid) return true;
    return ::fchown(fd, old.st_uid, old.st_gid) == 0;
}

// The content written in full in the scratch folder, then renamed over the entry: the old content stays
// whole until the rename, which puts the new one in one step. False, with errno, when the rename is
// refused (a sticky folder keeps another user's file from being replaced): the scratch file is left to
// the caller then.
bool replaceByRename(const Target& target, ScratchFile& file, const std::string& content) {
    if (const int err = fillAndClose(file.fd(), content)) raise("write", target.path, err);
    if (::renameat(file.folderFd(), file.name().c_str(), target.dirFd, target.name.c_str()) != 0)
        return false;
    file.placed();
    ::fsync(target.dirFd);
    return true;
}

// Puts the old content back after a failed rewrite, as far as it can.
void putBack(int fd, const std::string& old) {
    if (writeAt(fd, old, 0) == 0 && ::ftruncate(fd, off_t(old.size())) == 0) syncFile(fd);
}

// Rewrites a regular file in place, never through a link. The room for a longer content is reserved
// beyond the file's end without changing its size, so that a full disk fails before a byte changes
// and a kill at any moment before the write leaves the old content as it was; the new content is then
// written in one call. The old content, read first, is written back should the new one not be
// written in full. A content shorter than the old one is cut to its length after the write.
void rewriteInPlace(const Target& target, const std::string& content) {
    Fd file(::openat(target.dirFd, target.name.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC));
    if (!file.valid()) raise("write", target.path, errno == ELOOP ? EACCES : errno);
    struct stat st;
    if (::fstat(file.get(), &st) != 0) raise("write", target.path, errno);
    if (!S_ISREG(st.st_mode)) raise("write", target.path, EINVAL);
    std::string old(size_t(st.st_size), '\0');
    for (size_t got = 0; got < old.size();) {
        const ssize_t n = ::pread(file.get(), old.data() + got, old.size() - got, off_t(got));
        if (n < 0 && errno == EINTR) continue;
        // What cannot be read back could not be put back: the file is not touched.
        if (n < 0) raise("write", target.path, errno);
        if (n == 0) {
            old.resize(got);
            break;
        }
        got += size_t(n);
    }
    if (content.size() > old.size() &&
        ::fallocate(file.get(), FALLOC_FL_KEEP_SIZE, 0, off_t(content.size())) != 0 && errno != EOPNOTSUPP &&
        errno != ENOSYS)
        raise("write", target.path, errno);
    int err = writeAt(file.get(), content, 0);
    if (err == 0 && content.size() < old.size() && ::ftruncate(file.get(), off_t(content.size())) != 0)
        err = errno;
    if (err == 0) err = syncFile(file.get());
    if (err != 0) {
        putBack(file.get(), old);
        raise("write", target.path, err);
    }
    if (const int closeErr = file.close()) raise("close", target.path, closeErr);
}

// Creates a file that is not there yet in its place, when there is no scratch folder to write it in;
// removed again should its content not be written in full. scratchErr: why there was no scratch folder,
// the reason given when the entry appeared meanwhile.
void createInPlace(const Target& target, const std::string& content, int scratchErr) {
    Fd file(::openat(target.dirFd, target.name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                     0666));
    if (!file.valid()) raise("write", target.path, errno == EEXIST ? scratchErr : errno);
    if (const int err = fillAndClose(file, content)) {
        ::unlinkat(target.dirFd, target.name.c_str(), 0);
        raise("write", target.path, err);
    }
}

enum class Placing { Placed, Taken, Unsupported };

// Puts a written scratch file at name without ever replacing an entry there: by a hard link, or where
// the file system has none (FAT), by a rename that refuses to replace. Unsupported when it can do
// neither.
Placing placeWithoutReplacing(ScratchFile& file, int dirFd, const std::string& name) {
    if (::linkat(file.folderFd(), file.name().c_str(), dirFd, name.c_str(), 0) == 0) {
        ::fsync(dirFd);
        return Placing::Placed;
    }
    if (errno == EEXIST) return Placing::Taken;
    if (::renameat2(file.folderFd(), file.name().c_str(), dirFd, name.c_str(), RENAME_NOREPLACE) == 0) {
        file.placed();
        ::fsync(dirFd);
        return Placing::Placed;
    }
    return errno == EEXIST ? Placing::Taken : Placing::Unsupported;
}

// The last resort of a creation, where nothing can put a written file in place: created exclusively,
// then written, and removed again should its content not be written in full.
bool createExclusively(int dirFd, const std::string& name, const std::string& path,
                       const std::string& content) {
    Fd file(::openat(dirFd, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
    if (!file.valid()) {
        if (errno == EEXIST) return false;
        raise("create", path, errno);
    }
    if (const int err = fillAndClose(file, content)) {
        ::unlinkat(dirFd, name.c_str(), 0);
        raise("create", path, err);
    }
    return true;
}

}  // namespace

void ReplaceWholeFile(const std::string& dir, const std::string& name, const std::string& content,
                      const ScratchFolder& folder) {
    const std::string path = dir + name;
    Fd dirFd(runtime_detail::openDirectory(dir));
    if (!dirFd.valid()) raise("write", path, errno);
    const Target target = inspect(dirFd.get(), name, path);
    // A rename would break a hard link.
    if (target.regular() && target.st.st_nlink > 1) return rewriteInPlace(target, content);

    Scratch scratch(dirFd.get(), folder.name);
    ScratchFile file = scratch.createFile();
    if (!file.valid()) {
        const int scratchErr = errno;
        if (!target.exists) return createInPlace(target, content, scratchErr);
        if (target.regular()) return rewriteInPlace(target, content);
        raise("write", path, scratchErr);  // a link gives way to a file only by a rename
    }
    if (target.regular() && !takeModeAndOwner(file.fd().get(), target.st)) {
        file.discard();
        return rewriteInPlace(target, content);
    }
    if (replaceByRename(target, file, content)) return;
    const int renameErr = errno;
    file.discard();
    if (!target.regular()) raise("write", path, renameErr);
    rewriteInPlace(target, content);
}

bool CreateWholeFile(const std::string& dir, const std::string& name, const std::string& content,
                     const ScratchFolder& folder) {
    const std::string path = dir + name;
    Fd dirFd(runtime_detail::openDirectory(dir));
    if (!dirFd.valid()) raise("create", path, errno);
    {
        Scratch scratch(dirFd.get(), folder.name);
        ScratchFile file = scratch.createFile();
        if (file.valid()) {
            if (const int err = fillAndClose(file.fd(), content)) raise("create", path, err);
            switch (placeWithoutReplacing(file, dirFd.get(), name)) {
                case Placing::Placed:
                    return true;
                case Placing::Taken:
                    return false;
                case Placing::Unsupported:
                    break;
            }
        }
    }
    return createExclusively(dirFd.get(), name, path, content);
}
