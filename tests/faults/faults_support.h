// Steps of the fault tests: a round with points ready to be saved, acting as an ordinary user, and
// programs run in child processes of their own.
#pragma once
#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

#include "program_fixture.h"

class FaultTest : public ProgramTest {
protected:
    void TearDown() override;

    // Chooses the player, clicks "Jouer" and gives the round that many points.
    void playWithPoints(const std::string& name, int points);
    // Saves the round as "Changer de joueur" does.
    void saveRound();

    // Undone at the end of the test, last first, before the working directory is removed.
    std::vector<std::function<void()>> cleanups;
};

// The saved file of a registered player after one round with 7 points at level 1.
std::string savedOnce();
// The bytes of a file; empty when it cannot be read.
std::string bytesOfFile(const std::string& path);
// The system's reason for an error number, in the words of the locale the program runs in (the one
// the environment names), as the program shows it.
std::string systemReason(int error);

// While one lives, files are opened with the rights of an ordinary user (nobody): root ignores
// permissions. The working directory is given to that user first.
class AsOrdinaryUser {
public:
    AsOrdinaryUser();
    ~AsOrdinaryUser();
    static uid_t uid();
    static gid_t gid();
};
// Gives a path to the ordinary user.
void giveToOrdinaryUser(const std::string& path);

// A program in a child process: run(child) runs in the child (which never returns into the test) and
// should write one byte to `ready` once it is set; the parent waits for it, at most 20 s.
struct ChildProgram {
    pid_t pid = -1;
    int ready = -1;  // the parent's end of the pipe
    static ChildProgram start(const std::function<void(int ready)>& run);
    bool waitReady(int limitMs = 20000);
    // The child's wait status, after at most limitMs (the child is killed past that): -1 then.
    int wait(int limitMs = 30000);
};
