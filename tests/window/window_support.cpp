// A step of the window tests.
#include "window_support.h"

#include "state.h"

void playRoundWithPoints(const std::string& name, int level, int points) {
    writeRegisteredPlayer(name, level);
    choosePlayer(name);
    click(Form1->BitBtn1);
    state::score = points;
}
