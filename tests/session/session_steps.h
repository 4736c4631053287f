// The steps of a pupil's session that the session tests share: starting the program with a registered
// player and his round, scoring, and letting the round clock run out.
#pragma once
#include <string>

#include "program_fixture.h"

class SessionTest : public ProgramTest {
protected:
    // Starts the program, chooses the registered player, clicks "Jouer" and then the start button.
    void startRound(const std::string& name, int level);

    // Answers right, through the answer box and "Vérifier", until the round's score is `points`.
    void scoreUpTo(int points);
    // Runs the round clock's handler up to tick 99, then lets the running clock give the 100th tick.
    // Returns when the handler of that tick has returned.
    void runClockOut();
};
