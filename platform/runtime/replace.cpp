// Writing a file's new content in full before it takes the old one's place, so the old content stays
// whole until the new one is.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "runtime/sysutils.h"
#include "runtime/textfile.h"

std::string CreateScratchFile(const std::string& dir) {
    std::string pattern = dir + "new-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    int fd = mkstemp(name.data());
    if (fd < 0) {
        int err = errno;
        throw EInOutError("cannot create a file in " + dir + ": " + std::strerror(err), err);
    }
    // mkstemp makes the file private; give it the mode any new file of ours gets.
    mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
    close(fd);
    return std::string(name.data());
}

void CopyPermissions(const std::string& from, const std::string& to) {
    struct stat st;
    if (stat(from.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return;
    if (chmod(to.c_str(), st.st_mode & 07777) != 0) {
        int err = errno;
        throw EInOutError("cannot give " + to + " the permissions of " + from + ": " + std::strerror(err), err);
    }
}
