// Shared steps of the player tests: the players directory's files, choosing a player as a user does,
// registering, and playing a round up to its last tick.
#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "program_fixture.h"

class PlayersTest : public ProgramTest {
protected:
    void TearDown() override;

    static std::string playerPath(const std::string& name);
    // The bytes of every file under ./Eleves, by path; a directory reads as "<dir>".
    static std::map<std::string, std::string> playersTree();

    // Types the text into the player box as the user does (the toolkit reports the change).
    void choosePlayer(const std::string& name);
    // Types the text into the name field and clicks "Inscrire".
    void registerPlayer(const std::string& name);
    // Clicks "Jouer": sets up a round at the loaded level.
    void clickJouer();
    // Gives the round its points and lets the round clock's last tick end it.
    void endRound(int points);

    std::vector<std::string> comboLines() const;
    std::vector<std::string> resultLines() const;

    // Undone at the end of the test, last first, before the working directory is removed.
    std::vector<std::function<void()>> cleanups;
};

// A name of that many bytes.
std::string nameOfBytes(size_t bytes);
