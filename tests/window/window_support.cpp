// Steps of the window tests.
#include "window_support.h"

#include "state.h"

bool openTestDisplay() {
    for (int attempt = 0; attempt < 20; ++attempt) {
        if (gtk_init_check(nullptr, nullptr)) return true;
        g_usleep(250000);
    }
    return false;
}

void playRoundWithPoints(const std::string& name, int level, int points) {
    writeRegisteredPlayer(name, level);
    choosePlayer(name);
    click(Form1->BitBtn1);
    state::score = points;
}
