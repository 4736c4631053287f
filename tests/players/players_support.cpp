// Steps of the player tests.
#include "players_support.h"

#include "components/dispatch.h"
#include "state.h"

void PlayersTest::TearDown() {
    for (auto undo = cleanups.rbegin(); undo != cleanups.rend(); ++undo) (*undo)();
    ProgramTest::TearDown();
}

std::map<std::string, std::string> PlayersTest::playersTree() { return fileTree("./Eleves"); }

void PlayersTest::endRound(int points) {
    state::score = points;
    state::elapsedTicks = 99;
    // As the timer's tick arrives: through the dispatcher, which shows what the handler lets pass.
    dispatchEvent([] { Form1->Timer2Timer(Form1->Timer2); });
    pump();
}
