// A test-only program that makes one storage step of the exercise with the run-time library, so that a
// test can run it under strace and stop it at any system call:
//   storage_probe save DIR NAME CONTENT      replaces DIR/NAME's content as a save does, under the lock
//                                            of DIR
//   storage_probe register DIR NAME CONTENT  creates DIR/NAME as a registration does
// DIR ends with '/'. Exit status 0 when the step went through, 1 with the reason on standard error,
// 2 on a wrong call. Just before the step it asks for its parent's process id: the traces mark the
// step's first system call by that call, which nothing else in the program makes.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "runtime/dirlock.h"
#include "runtime/sysutils.h"
#include "runtime/wholefile.h"

int main(int argc, char** argv) {
    if (argc != 5) return 2;
    const std::string step = argv[1], dir = argv[2], name = argv[3], content = argv[4];
    const ScratchFolder scratch{".tivolane"};
    (void)getppid();
    try {
        if (step == "save") {
            const DirectoryLock lock(dir);
            ReplaceWholeFile(dir, name, content, scratch);
        } else if (step == "register") {
            if (!CreateWholeFile(dir, name, content, scratch)) {
                std::fprintf(stderr, "%s%s is there already\n", dir.c_str(), name.c_str());
                return 1;
            }
        } else {
            return 2;
        }
    } catch (const EInOutError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
