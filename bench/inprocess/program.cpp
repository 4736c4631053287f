// Starts the real program in-process through the driver, for the benchmarks.
#include "program.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "driver.h"
#include "state.h"

namespace benchprogram {

namespace {
std::vector<driver::SeenBox> seenBoxes;
const std::optional<bool> answerOk = true;

void reportBoxes() {
    for (const driver::SeenBox& box : seenBoxes)
        std::fprintf(stderr, "tivolane-bench: message box: %s\n", box.text.c_str());
    seenBoxes.clear();
}
}  // namespace

void start() {
    static const driver::WorkDir directory("tivolane-bench");
    if (!directory.entered()) {
        std::perror("tivolane-bench: temporary directory");
        std::exit(1);
    }
    // A box left open would stop the benchmark: every box is answered OK, and reported at the next step.
    driver::recordBoxes(seenBoxes, answerOk);
    std::string why;
    if (!driver::startProgram(&why)) {
        std::fprintf(stderr, "tivolane-bench: %s\n", why.c_str());
        std::exit(1);
    }
    reportBoxes();
}

void startRound(int level) {
    state::currentLevel = level;
    Form1->jouer();
    Form1->commenceClick(Form1->commence);
    Form1->Timer2->setEnabled(false);
    if (!driver::settleWindow()) std::fprintf(stderr, "tivolane-bench: the round's window did not settle\n");
    reportBoxes();
}

}  // namespace benchprogram
