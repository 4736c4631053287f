// The scratch folder of the whole-file writes.
#include "runtime/scratch.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>

namespace runtime_detail {

// The destructor removes the file unless placed() has already cleared folderFd_.
ScratchFile::~ScratchFile() { discard(); }

void ScratchFile::discard() {
    fd_.reset();
    // folderFd_ is -1 after placed() or a failed createFile, so only a file still sitting in the
    // scratch folder is unlinked. Its descriptor is closed first.
    if (folderFd_ >= 0) ::unlinkat(folderFd_, name_.c_str(), 0);
    folderFd_ = -1;
}

Scratch::~Scratch() {
    fd_.reset();
    // used_ is set only after open() has checked the folder. The rmdir fails while other files
    // remain in the folder, so the folder is left in place then.
    if (used_) ::unlinkat(dirFd_, name_.c_str(), AT_REMOVEDIR);  // only once empty
}

ScratchFile Scratch::createFile() {
    // Seeded once per process, so each call draws fresh names.
    static std::mt19937_64 random{std::random_device{}()};
    ScratchFile file;
    // Up to 8 tries. EEXIST, a name clash, draws another name, and ENOENT makes the folder again.
    for (int attempt = 0; attempt < 8; ++attempt) {
        if (!fd_.valid() && !open()) return file;
        const std::string name = "new-" + std::to_string(random());
        const int fd =
            ::openat(fd_.get(), name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0) {
            file.fd_.reset(fd);
            // The file borrows the folder's descriptor, so this Scratch must outlive it.
            file.folderFd_ = fd_.get();
            file.name_ = name;
            return file;
        }
        if (errno == ENOENT) fd_.reset();  // the folder is gone: make it again
        else if (errno != EEXIST) return file;
    }
    return file;
}

bool Scratch::open() {
    // mkdir's error is kept but not acted on, since EEXIST is the usual case. Only the open
    // decides.
    const int madeErr = ::mkdirat(dirFd_, name_.c_str(), 0777) == 0 ? 0 : errno;
    fd_.reset(::openat(dirFd_, name_.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!fd_.valid()) {
        // No folder there: the directory's refusal to take it is the reason.
        if (errno == ENOENT && madeErr != 0) errno = madeErr;
        return false;
    }
    struct stat st;
    // Another user's folder is refused here, and used_ is not set by this call.
    if (::fstat(fd_.get(), &st) != 0 || st.st_uid != ::geteuid()) {
        fd_.reset();
        errno = EACCES;
        return false;
    }
    used_ = true;
    return true;
}

}  // namespace runtime_detail
