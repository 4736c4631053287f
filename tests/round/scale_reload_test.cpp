// The delayed reload of the shown scale image: a paint arms the 100 ms timer, its 4th tick reloads the
// image, a paint while it counts does not restart the count, and before any image nothing is loaded.
#include "round_steps.h"
#include "runtime/sysutils.h"
#include "state.h"

namespace {
// Stops the reload timer where it stands, as it is between two countdowns.
void stopReloadTimer() {
    Form1->Timer3->setEnabled(false);
    state::reloadDelay = 0;
}
}  // namespace

TEST_F(RoundTest, FourthTickReloadsTheShownImageAndPaintsDoNotRestartTheCount) {
    startProgram();
    ASSERT_NO_FATAL_FAILURE(playAt("Paul", "4"));
    const std::string shown = IntToStr(state::scaleBase) + "p";
    PictureLoads loads(Form1->Image2);
    stopReloadTimer();

    // A real paint of the window arms the timer.
    repaintGaugeArea();
    EXPECT_TRUE(Form1->Timer3->Running());
    EXPECT_EQ(state::reloadDelay, 0);
    for (int tick = 1; tick <= 3; ++tick) {
        Form1->Timer3Timer(Form1->Timer3);
        EXPECT_EQ(state::reloadDelay, tick);
        Form1->FormPaint(Form1);
        EXPECT_EQ(state::reloadDelay, tick) << "a paint restarted the count";
        EXPECT_TRUE(Form1->Timer3->Running());
    }
    EXPECT_EQ(loads.count(), 0);

    Form1->Timer3Timer(Form1->Timer3);
    EXPECT_EQ(loads.count(), 1);
    EXPECT_TRUE(showsResource(*Form1->Image2->Picture()->Graphic(), shown));
    EXPECT_FALSE(Form1->Timer3->Running());
    EXPECT_EQ(state::reloadDelay, 0);

    // The reload repaints the image, and that paint arms the next countdown.
    pump();
    EXPECT_TRUE(Form1->Timer3->Running());
}

TEST_F(RoundTest, PaintsEveryFewMillisecondsDoNotHoldBackTheRunningReload) {
    startProgram();
    ASSERT_NO_FATAL_FAILURE(playAt("Paul", "4"));
    PictureLoads loads(Form1->Image2);
    stopReloadTimer();

    Form1->FormPaint(Form1);
    // A paint every 20 ms, far more often than the timer ticks: restarting the count on a paint would
    // keep the reload from ever coming.
    const bool reloaded = runUntil(
        [&] {
            Form1->FormPaint(Form1);
            runFor(20);
            return loads.count() > 0;
        },
        5000);
    EXPECT_TRUE(reloaded);
}

TEST_F(RoundTest, BeforeAnyScaleImageTheFourthTickOnlyStopsTheTimer) {
    startProgram();
    ASSERT_EQ(state::scaleBase, 0);
    PictureLoads loads(Form1->Image2);
    GdkPixbuf* shownBefore = Form1->Image2->Picture()->Graphic()->pixbuf();
    stopReloadTimer();

    Form1->FormPaint(Form1);
    for (int tick = 1; tick <= 3; ++tick) Form1->Timer3Timer(Form1->Timer3);
    EXPECT_EQ(state::reloadDelay, 3);
    EXPECT_TRUE(Form1->Timer3->Running());
    Form1->Timer3Timer(Form1->Timer3);
    EXPECT_EQ(loads.count(), 0);
    EXPECT_EQ(Form1->Image2->Picture()->Graphic()->pixbuf(), shownBefore);
    EXPECT_FALSE(Form1->Timer3->Running());
    EXPECT_EQ(state::reloadDelay, 0);
}
