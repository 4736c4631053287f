// Writing and reading files, and the tree of a directory.
#include "files.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace driver {

void writeFile(const std::string& path, const std::string& bytes) {
    // A temporary stream writes the bytes and closes the file at once; an existing file is
    // truncated, and a failure to open is not reported.
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool exists(const std::string& path) {
    struct stat st;
    // lstat looks at the link itself and does not follow it.
    return lstat(path.c_str(), &st) == 0;
}

std::map<std::string, std::string> fileTree(const std::string& root) {
    std::map<std::string, std::string> tree;
    std::error_code ignored;
    // The error_code overloads keep failures from throwing: a missing or unreadable root gives an
    // empty map.
    for (fs::recursive_directory_iterator it(root, ignored), end; it != end; it.increment(ignored)) {
        const std::string path = it->path().string();
        // Links are tested first, since is_directory and is_regular_file follow a link to its
        // target.
        if (it->is_symlink()) tree[path] = "<link> " + fs::read_symlink(it->path(), ignored).string();
        else if (it->is_directory()) tree[path] = "<dir>";
        else if (!it->is_regular_file()) tree[path] = "<special>";  // a FIFO would block the reading
        else tree[path] = readFile(path);
    }
    return tree;
}

std::string nameOfBytes(size_t bytes) {
    std::string name;
    // The letters cycle a to z, so 28 bytes give "abcdefghijklmnopqrstuvwxyzab".
    for (size_t i = 0; i < bytes; ++i) name += static_cast<char>('a' + i % 26);
    return name;
}

}  // namespace driver
