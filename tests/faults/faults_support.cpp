// Steps of the fault tests.
#include "faults_support.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <clocale>
#include <cstring>
#include <filesystem>
#include <thread>

#include "state.h"

// Cleanups run newest first, and all of them before ProgramTest::TearDown, so a folder's rights
// can be restored before the folder is removed.
void FaultTest::TearDown() {
    for (auto undo = cleanups.rbegin(); undo != cleanups.rend(); ++undo) (*undo)();
    ProgramTest::TearDown();
}

void FaultTest::playWithPoints(const std::string& name, int points) {
    choosePlayer(name);
    clickJouer();
    state::score = points;
}

std::string savedOnce() { return savedFileText(1, {"Niveau 1 - nombres 1 à 17 : 7 points."}); }

std::string bytesOfFile(const std::string& path) { return driver::readFile(path); }

void FaultTest::saveRound() { activate(Form1->MenuItem1); }

// Only root switches: the working directory is handed over while still root, and the group goes
// first because a process that has dropped its user id may no longer change its group.
AsOrdinaryUser::AsOrdinaryUser() {
    if (geteuid() != 0) return;  // already an ordinary user
    giveToOrdinaryUser(".");
    if (setegid(gid()) != 0 || seteuid(uid()) != 0) ADD_FAILURE() << "cannot act as an ordinary user";
}

// The real user id stays 0 while the effective one is dropped; the user id comes back first, since
// only root may set the group to 0.
AsOrdinaryUser::~AsOrdinaryUser() {
    if (getuid() != 0) return;
    if (seteuid(0) != 0 || setegid(0) != 0) ADD_FAILURE() << "cannot act as root again";
}

uid_t AsOrdinaryUser::uid() { return 65534; }
gid_t AsOrdinaryUser::gid() { return 65534; }

void giveToOrdinaryUser(const std::string& path) {
    if (geteuid() == 0 && lchown(path.c_str(), AsOrdinaryUser::uid(), AsOrdinaryUser::gid()) != 0)
        ADD_FAILURE() << "cannot give " << path << " to the ordinary user";
}

ChildProgram ChildProgram::start(const std::function<void(int)>& run) {
    int ends[2];
    ChildProgram child;
    if (pipe(ends) != 0) return child;
    child.pid = fork();
    // In the child, a normal return from run exits 91 and any exception exits 90, so control never
    // goes back into the test.
    if (child.pid == 0) {
        close(ends[0]);
        try {
            run(ends[1]);
        } catch (...) {
            _exit(90);
        }
        _exit(91);
    }
    // With its write end closed in the parent, a child that dies before writing makes poll report
    // a hangup and read return 0, so waitReady answers false.
    close(ends[1]);
    child.ready = ends[0];
    return child;
}

bool ChildProgram::waitReady(int limitMs) {
    pollfd fd{ready, POLLIN, 0};
    char byte = 0;
    return poll(&fd, 1, limitMs) == 1 && read(ready, &byte, 1) == 1;
}

int ChildProgram::wait(int limitMs) {
    if (ready >= 0) close(ready);
    ready = -1;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    int status = 0;
    // WNOHANG checked every 5 ms; past the deadline the child is killed and reaped so no zombie
    // remains.
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return status;
}
