// The scratch folder of the whole-file writes: where a new content is written in full before it takes
// its place. Used inside the run-time library only.
#pragma once
#include <string>

#include "runtime/filedesc.h"

namespace runtime_detail {

class Scratch;

// A new file in the scratch folder, removed again when it goes out of scope unless it took its place.
class ScratchFile {
public:
    ScratchFile() = default;
    ScratchFile(ScratchFile&&) = default;
    ScratchFile& operator=(ScratchFile&&) = default;
    ~ScratchFile();
    bool valid() const { return folderFd_ >= 0; }
    Fd& fd() { return fd_; }
    int folderFd() const { return folderFd_; }
    const std::string& name() const { return name_; }
    // It has taken its place: nothing is left to remove.
    void placed() { folderFd_ = -1; }
    // Removes it now.
    void discard();

private:
    friend class Scratch;
    Fd fd_;
    int folderFd_ = -1;
    std::string name_;
};

// The scratch folder inside an open directory. It is used only when it is a real directory owned by
// this user, never through a link, and only the folder used is removed again, once empty: another
// user's folder, or one this user cannot open, is left as it is.
class Scratch {
public:
    Scratch(int dirFd, std::string name) : dirFd_(dirFd), name_(std::move(name)) {}
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    ~Scratch();

    // A new, empty file in the folder, readable and writable as any new file of ours. Invalid, with
    // errno telling why, when there is no folder that takes a file: when the directory takes no new
    // entry, errno is the reason it refused the folder. Another program's write may remove the folder
    // between its creation and ours: it is then made again.
    ScratchFile createFile();

private:
    bool open();

    int dirFd_;
    std::string name_;
    Fd fd_;
    bool used_ = false;
};

}  // namespace runtime_detail
