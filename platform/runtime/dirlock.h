// Taking turns with other programs that write in the same directory.
#pragma once
#include <string>

// While one lives, this program holds the advisory lock (flock) of the directory dir itself, which no
// rename of a file in it replaces: programs that read a file there and write it again take turns, so
// that none writes from a content another has changed meanwhile. Waits at most five seconds for a lock
// another program holds; past that raises EInOutError with EWOULDBLOCK. A directory that cannot be
// opened raises EInOutError with the errno value; on a file system that has no locks, nothing is locked.
class DirectoryLock {
public:
    explicit DirectoryLock(const std::string& dir);
    DirectoryLock(const DirectoryLock&) = delete;
    DirectoryLock& operator=(const DirectoryLock&) = delete;
    ~DirectoryLock();

private:
    int fd_ = -1;
};
