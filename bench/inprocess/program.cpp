// Starts the real program in-process through the driver, for the benchmarks.
#include "program.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "driver.h"
#include "state.h"

namespace benchprogram {

void start() {
    static const driver::WorkDir directory("tivolane-bench");
    if (!directory.entered()) {
        std::perror("tivolane-bench: temporary directory");
        std::exit(1);
    }
    // A box left open would stop the benchmark: every box is answered OK and reported.
    testhooks::setBoxObserver([](testhooks::BoxKind, const std::string& text) -> std::optional<bool> {
        std::fprintf(stderr, "tivolane-bench: message box: %s\n", text.c_str());
        return true;
    });
    std::string why;
    if (!driver::startProgram(&why)) {
        std::fprintf(stderr, "tivolane-bench: %s\n", why.c_str());
        std::exit(1);
    }
}

void startRound(int level) {
    state::currentLevel = level;
    Form1->jouer();
    Form1->commenceClick(Form1->commence);
    Form1->Timer2->setEnabled(false);
    if (!driver::settleWindow()) std::fprintf(stderr, "tivolane-bench: the round's window did not settle\n");
}

}  // namespace benchprogram
