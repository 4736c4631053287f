// The real program started in-process, as the main block starts it, in a fresh temporary working
// directory.
#pragma once
#include <string>

#include "Unit1.h"
#include "boxes.h"

namespace driver {

// A fresh directory under the temporary directory, the working directory while it lives; then left and
// removed with all it holds.
class WorkDir {
public:
    // prefix names it: prefix-XXXXXX.
    explicit WorkDir(const std::string& prefix);
    WorkDir(const WorkDir&) = delete;
    WorkDir& operator=(const WorkDir&) = delete;
    ~WorkDir();

    // False when it could not be made or entered; the working directory is then unchanged.
    bool entered() const { return entered_; }
    const std::string& path() const { return path_; }

private:
    std::string path_, oldDir_;
    bool entered_ = false;
};

// Opens the toolkit on the X display of the environment. Many programs start side by side on one X
// server, and a busy server may refuse a connection for a moment, which is no fault of the program: this
// tries again for 10 seconds; false when it never connects.
bool openDisplay();

// Builds Form1 as the main block does (the first time in a process: registers the icon, opens the
// display and initialises the application), shows it, and returns once the window is mapped, painted
// and drawn by the X server. False, with the reason in `why`, when any of that does not happen within
// 10 seconds.
bool startProgram(std::string* why = nullptr);

// Has the X server keep the main window's pixels even where another window covers it, and waits until
// the window is painted again with them kept. Programs side by side on one X server all centre their
// windows: kept so, the pixels read back are the window's own.
bool keepWindowPixels(std::string* why = nullptr);

}  // namespace driver
