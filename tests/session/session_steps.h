// The steps of a pupil's session that the session tests share: a registered player on disk, choosing
// him in the player box, starting and scoring a round, letting the round clock run out, the menu
// commands and the window's close request.
#pragma once
#include <string>

#include "program_fixture.h"

class SessionTest : public ProgramTest {
protected:
    static std::string playerFile(const std::string& name);
    // The player file as the registration writes it, at the given level.
    static std::string registeredFile(int level);
    static void registerPlayer(const std::string& name, int level);

    // Types the name into the player box's entry, as the pupil does; each edit loads.
    void choosePlayer(const std::string& name);
    // Starts the program, chooses the registered player, clicks "Jouer" and then the start button.
    void startRound(const std::string& name, int level);
    void click(TButton* button);
    void activate(TMenuItem* item);
    void requestClose();

    // Answers right, through the answer box and "Vérifier", until the round's score is `points`.
    void scoreUpTo(int points);
    // Runs the round clock's handler up to tick 99, then lets the running clock give the 100th tick.
    // Returns when the handler of that tick has returned.
    void runClockOut();
};
