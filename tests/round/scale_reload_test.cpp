// The delayed reload of the shown scale image: a paint of the window arms the 100 ms timer, its 4th tick
// reloads the image, a paint while it counts does not restart the count, and before any image nothing is
// loaded. The reload redraws the image at once, and that redraw is no paint of the window: it arms no
// further reload, so a round left alone decodes nothing more.
#include "round_steps.h"
#include "runtime/sysutils.h"
#include "state.h"

namespace {
// Counts the runs of the window's paint handler, which still runs as before.
class FormPaints {
public:
    FormPaints() {
        Form1->OnPaint = [count = count_, paint = Form1->OnPaint](TObject* sender) {
            ++*count;
            paint(sender);
        };
    }
    int count() const { return *count_; }

private:
    std::shared_ptr<int> count_ = std::make_shared<int>(0);
};

// Blacks out the scale image's rectangle on the screen, behind the program's back.
void blackOutScaleImage() {
    GdkWindow* window = gtk_widget_get_window(Form1->clientFixed());
    cairo_t* cr = gdk_cairo_create(window);
    cairo_rectangle(cr, Form1->Image2->Left(), Form1->Image2->Top(), Form1->Image2->Width(),
                    Form1->Image2->Height());
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_fill(cr);
    cairo_destroy(cr);
    gdk_flush();
}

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

    // The reload's redraw is no paint of the window: no next countdown.
    pump();
    EXPECT_FALSE(Form1->Timer3->Running());
}

TEST_F(RoundTest, TheReloadRedrawsTheImageAtOnceWithoutAPaintOfTheWindow) {
    startProgram();
    ASSERT_NO_FATAL_FAILURE(startRound("Paul", "4"));
    runUntil([] { return !Form1->Timer3->Running(); });
    pump();
    const ClientShot before(Form1->clientFixed(), 72, 59, 720, 270);
    ASSERT_TRUE(before.valid());
    PictureLoads loads(Form1->Image2);
    FormPaints paints;
    blackOutScaleImage();

    Form1->Timer3->setEnabled(true);
    ASSERT_TRUE(runUntil([&] { return loads.count() == 1 && !Form1->Timer3->Running(); }));

    EXPECT_TRUE(ClientShot(Form1->clientFixed(), 72, 59, 720, 270) == before)
        << "the reload did not redraw the image";
    EXPECT_EQ(paints.count(), 0);
}

TEST_F(RoundTest, ARoundLeftAloneDecodesTheScaleImageNoMore) {
    startProgram();
    ASSERT_NO_FATAL_FAILURE(startRound("Paul", "4"));
    runUntil([] { return !Form1->Timer3->Running(); });
    PictureLoads loads(Form1->Image2);
    FormPaints paints;

    // Left alone while the round clock ticks twice: longer than three reload countdowns.
    const int32_t ticks = state::elapsedTicks;
    ASSERT_TRUE(runUntil([&] { return state::elapsedTicks >= ticks + 2; }, 5000))
        << "the round clock stopped";

    EXPECT_EQ(loads.count(), 0);
    EXPECT_EQ(paints.count(), 0);
    EXPECT_FALSE(Form1->Timer3->Running());
    // A real paint of the window still arms the reload.
    repaintGaugeArea();
    EXPECT_EQ(paints.count(), 1);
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
    cairo_surface_t* shownBefore = Form1->Image2->Picture()->Graphic()->surface();
    stopReloadTimer();

    Form1->FormPaint(Form1);
    for (int tick = 1; tick <= 3; ++tick) Form1->Timer3Timer(Form1->Timer3);
    EXPECT_EQ(state::reloadDelay, 3);
    EXPECT_TRUE(Form1->Timer3->Running());
    Form1->Timer3Timer(Form1->Timer3);
    EXPECT_EQ(loads.count(), 0);
    EXPECT_EQ(Form1->Image2->Picture()->Graphic()->surface(), shownBefore);
    EXPECT_FALSE(Form1->Timer3->Running());
    EXPECT_EQ(state::reloadDelay, 0);
}
