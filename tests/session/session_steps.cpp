// The steps the session tests share.
#include "session_steps.h"

#include "runtime/sysutils.h"
#include "state.h"

// An ASSERT here returns from this step only. The test then goes on unless the call is wrapped in
// ASSERT_NO_FATAL_FAILURE.
void SessionTest::startRound(const std::string& name, int level) {
    writeRegisteredPlayer(name, level);
    startProgram();
    choosePlayer(name);
    ASSERT_TRUE(Form1->BitBtn1->Enabled()) << "the player file did not load";
    clickJouer();
    click(Form1->commence);
    ASSERT_TRUE(Form1->Timer2->Running());
    // A non-zero target shows that a number to read was drawn for the round.
    ASSERT_NE(state::targetNumber, 0);
}

// Each pass types the target, so the score must rise by exactly one. If it does not, the ASSERT
// ends the step instead of looping forever.
void SessionTest::scoreUpTo(int points) {
    while (state::score < points) {
        const int before = state::score;
        Form1->Edit1->setText(IntToStr(state::targetNumber));
        click(Form1->BitBtn5);
        ASSERT_EQ(state::score, before + 1) << "a right answer did not score";
    }
}

// Calling the handler directly avoids waiting out 99 ticks of 800 ms. The 100th tick must come
// from the running clock within 3 s, and pump then handles what that tick left pending.
void SessionTest::runClockOut() {
    ASSERT_TRUE(Form1->Timer2->Running());
    while (state::elapsedTicks < 99) Form1->Timer2Timer(Form1->Timer2);
    ASSERT_TRUE(runUntil([] { return state::elapsedTicks == 100; }, 3000))
        << "the round clock gave no 100th tick";
    pump();
}
