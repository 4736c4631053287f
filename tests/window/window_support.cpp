// Steps of the window tests.
#include "window_support.h"

#include "state.h"

bool openTestDisplay() { return driver::openDisplay(); }

void playRoundWithPoints(const std::string& name, int level, int points) {
    writeRegisteredPlayer(name, level);
    choosePlayer(name);
    clickJouer();
    // The score is set directly, so a stop sees these points without the round being played.
    state::score = points;
}
