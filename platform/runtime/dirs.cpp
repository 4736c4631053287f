// Directories of the run-time library: existence test, creation with parents, search.
#include "runtime/dirs.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

bool PathExists(const std::string& path) {
    struct stat st;
    return !path.empty() && lstat(path.c_str(), &st) == 0;
}

namespace {

bool isDirectory(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Makes one directory; true when it is a directory afterwards (made now or there already).
bool makeDirectory(const std::string& path) {
    if (mkdir(path.c_str(), 0777) == 0) return true;
    // EEXIST, or e.g. EACCES/EROFS on a directory that exists anyway; errno keeps mkdir's reason.
    const int err = errno;
    const bool isDir = isDirectory(path);
    errno = err;
    return isDir;
}

}  // namespace

bool DirectoryExists(const std::string& path) { return isDirectory(path); }

bool ForceDirectories(const std::string& path) {
    if (path.empty()) return false;
    // Every prefix that ends just before a '/' (skipping empty ones: a leading '/' or "//"), then the whole
    // path.
    for (size_t pos = path.find('/', 1); pos != std::string::npos; pos = path.find('/', pos + 1)) {
        if (path[pos - 1] == '/') continue;
        if (!makeDirectory(path.substr(0, pos))) return false;
    }
    if (path.back() != '/' && !makeDirectory(path)) return false;
    return isDirectory(path);
}

int FindFirst(const std::string& pathPattern, int attrMask, TSearchRec& rec) {
    const size_t slash = pathPattern.rfind('/');
    // rec.dir keeps the directory part with its final '/', so that dir + name is the entry's path.
    rec.dir = slash == std::string::npos ? std::string() : pathPattern.substr(0, slash + 1);
    rec.pattern = slash == std::string::npos ? pathPattern : pathPattern.substr(slash + 1);
    rec.mask = attrMask;
    rec.Name.clear();
    rec.Attr = 0;
    DIR* dir = opendir(rec.dir.empty() ? "." : rec.dir.c_str());
    if (dir == nullptr) {
        const int err = errno;
        rec.handle = nullptr;
        return err != 0 ? err : ENOENT;
    }
    rec.handle = dir;
    const int result = FindNext(rec);
    if (result != 0) FindClose(rec);
    return result;
}

int FindNext(TSearchRec& rec) {
    DIR* dir = static_cast<DIR*>(rec.handle);
    if (dir == nullptr) return EBADF;
    constexpr int maskedBits = faHidden | faSysFile | faVolumeId | faDirectory;
    for (;;) {
        errno = 0;
        const dirent* entry = readdir(dir);
        if (entry == nullptr) return errno != 0 ? errno : ENOENT;
        const std::string name = entry->d_name;
        // "*" matches every name (no flag makes a leading '.' special): the common search skips fnmatch.
        if (rec.pattern != "*" && fnmatch(rec.pattern.c_str(), name.c_str(), 0) != 0) continue;
        // Looked up in the open directory, links followed, as stat on dir + name would.
        struct stat st;
        if (fstatat(dirfd(dir), name.c_str(), &st, 0) != 0) continue;  // e.g. a link pointing nowhere
        int attr = 0;
        if (S_ISDIR(st.st_mode)) attr |= faDirectory;
        if (S_ISREG(st.st_mode)) attr |= faArchive;
        if (name[0] == '.') attr |= faHidden;
        if ((st.st_mode & S_IWUSR) == 0) attr |= faReadOnly;
        if ((attr & maskedBits & ~rec.mask) != 0) continue;
        rec.Name = name;
        rec.Attr = attr;
        return 0;
    }
}

void FindClose(TSearchRec& rec) {
    if (rec.handle != nullptr) {
        closedir(static_cast<DIR*>(rec.handle));
        rec.handle = nullptr;
    }
}
