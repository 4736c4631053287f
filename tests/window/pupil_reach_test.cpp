// The driver clicks only what a pupil can click: a button that is disabled, hidden or covered by a panel
// fails the test with its reason, and its handler does not run.
#include <gtest/gtest-spi.h>

#include <functional>

#include "program_fixture.h"
#include "state.h"

namespace {
// A round played to its end, then "Changer de joueur": the entry panel covers the end-of-round panel.
void bothPanelsShown() {
    writeRegisteredPlayer("Paul", 1);
    choosePlayer("Paul");
    clickJouer();
    click(Form1->commence);
    while (state::elapsedTicks < 99) Form1->Timer2Timer(Form1->Timer2);
    driver::runUntil([] { return state::elapsedTicks == 100; }, 3000);
    activate(Form1->MenuItem1);
}

struct Unreachable {
    const char* label;
    std::function<void()> before;
    std::function<TButton*()> button;
    const char* reason;
};
void PrintTo(const Unreachable& c, std::ostream* out) { *out << c.label; }
}  // namespace

class UnreachableButtonTest : public ProgramTest, public ::testing::WithParamInterface<Unreachable> {};

TEST_P(UnreachableButtonTest, FailsTheStepAndRunsNothing) {
    startProgram();
    GetParam().before();
    ASSERT_TRUE(Form1->Entree->Visible());
    const bool finiShown = Form1->Fini->Visible();
    const auto tree = fileTree(".");

    EXPECT_NONFATAL_FAILURE(click(GetParam().button()), GetParam().reason);

    // "Jouer" would hide the entry panel and "Quitter" would end the program.
    EXPECT_TRUE(Form1->Entree->Visible());
    EXPECT_EQ(Form1->Fini->Visible(), finiShown);
    EXPECT_EQ(state::elapsedTicks, finiShown ? 100 : 0);
    EXPECT_EQ(fileTree("."), tree);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, UnreachableButtonTest,
    ::testing::Values(Unreachable{"JouerDisabled", [] {}, [] { return Form1->BitBtn1; }, "it is disabled"},
                      Unreachable{"QuitterHidden", [] {}, [] { return Form1->BitBtn4; }, "it is not shown"},
                      Unreachable{"QuitterCovered", bothPanelsShown, [] { return Form1->BitBtn4; },
                                  "Entree covers it"}),
    [](const auto& info) { return std::string(info.param.label); });
