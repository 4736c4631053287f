// Steps of the player tests: the players directory's files, playing a round up to its last tick, and
// undoing what a test changed on the machine.
#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "program_fixture.h"

class PlayersTest : public ProgramTest {
protected:
    void TearDown() override;

    // The bytes of every file under ./Eleves, by path; a directory reads as "<dir>".
    static std::map<std::string, std::string> playersTree();

    // Gives the round its points and lets the round clock's last tick end it.
    void endRound(int points);

    // Undone at the end of the test, last first, before the working directory is removed.
    std::vector<std::function<void()>> cleanups;
};
