// The gauge as the X server shows it: the aqua frame, the lime bar outlined in red rising with the
// percent, the score in black in the middle, gone after the toolkit repaints the gauge's area and kept
// when only the scale image is repainted.
#include <algorithm>
#include <climits>
#include <cstdlib>

#include "round_steps.h"
#include "runtime/sysutils.h"
#include "state.h"

namespace {
constexpr Rgb purple{170, 16, 170}, aqua{0, 255, 255}, lime{0, 255, 0}, red{255, 0, 0};

// The bar's top edge, in the label's rows, at each percent the tests draw: the gauge's height less the
// percent of it, whole pixels, and 2 lower.
int barTop(int percent) {
    constexpr int tops[][2] = {{0, 476}, {1, 472}, {30, 334}, {50, 239}, {100, 2}};
    for (const auto& [p, top] : tops)
        if (p == percent) return top;
    ADD_FAILURE() << "no bar top for " << percent << " percent";
    return 0;
}

// What gaugeProgress alone leaves at a pixel inside the frame.
Rgb insideFrame(int percent, int x, int y) {
    const int top = barTop(percent), bottom = gaugeHeight - 2, right = gaugeWidth - 2;
    if (top >= bottom || y < top || y >= bottom || x < 2 || x >= right) return purple;
    if (y == top || y == bottom - 1 || x == 2 || x == right - 1) return red;
    return lime;
}

bool isInk(Rgb c) { return std::max({c.r, c.g, c.b}) < 80; }

struct Ink {
    int count = 0, left = INT_MAX, right = INT_MIN, top = INT_MAX, bottom = INT_MIN;
};

Ink inkOf(const GaugeView& view) {
    Ink ink;
    for (int y = 0; y < gaugeHeight; ++y)
        for (int x = 0; x < gaugeWidth; ++x)
            if (isInk(view.at(x, y))) {
                ++ink.count;
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
                ink.top = std::min(ink.top, y);
                ink.bottom = std::max(ink.bottom, y);
            }
    return ink;
}

class RoundGaugeTest : public RoundTest {
protected:
    void SetUp() override {
        RoundTest::SetUp();
        startProgram();
        Form1->Entree->setVisible(false);
        settleWindow();
        repaintGaugeArea();
    }
};
}  // namespace

TEST_F(RoundGaugeTest, BarRisesFromTheBottomOfTheFrameWithThePercent) {
    for (int percent : {0, 1, 50, 100}) {
        SCOPED_TRACE(testing::Message() << percent << " percent");
        repaintGaugeArea();
        Form1->gaugeProgress(percent);
        const GaugeView view;

        for (int y : {0, 100, 237, 473}) {
            EXPECT_EQ(view.at(0, y), aqua) << "left edge, row " << y;
            EXPECT_EQ(view.at(gaugeWidth - 1, y), aqua) << "right edge, row " << y;
        }
        for (int x : {0, 30, 60, 119}) {
            EXPECT_EQ(view.at(x, 0), aqua) << "top edge, column " << x;
            EXPECT_EQ(view.at(x, gaugeHeight - 1), aqua) << "bottom edge, column " << x;
        }
        // Inside the frame's pen: every row down the middle and along both sides of the bar.
        for (int y = 3; y <= gaugeHeight - 3; ++y) {
            for (int x : {2, 3, 60, gaugeWidth - 4, gaugeWidth - 3}) {
                ASSERT_EQ(view.at(x, y), insideFrame(percent, x, y)) << "at (" << x << ", " << y << ")";
            }
        }
        if (percent == 100) {
            EXPECT_EQ(view.at(60, 2), red);
        }
    }
}

TEST_F(RoundGaugeTest, ScoreIsWrittenInBlackInTheMiddleOverTheBar) {
    struct Case {
        int points, ticks;
    };
    for (const Case c : {Case{0, 0}, Case{7, 50}, Case{42, 100}, Case{105, 30}}) {
        SCOPED_TRACE(testing::Message() << c.points << " points at tick " << c.ticks);
        repaintGaugeArea();
        state::elapsedTicks = c.ticks;
        Form1->lescore(c.points);
        const GaugeView view;

        const Ink ink = inkOf(view);
        ASSERT_GT(ink.count, 100);
        const int leftMargin = ink.left, rightMargin = gaugeWidth - 1 - ink.right;
        EXPECT_GT(leftMargin, 2);
        EXPECT_GT(rightMargin, 2);
        EXPECT_LE(std::abs(leftMargin - rightMargin), 6);
        EXPECT_GT(ink.top, gaugeHeight / 3);
        EXPECT_LT(ink.bottom, gaugeHeight * 2 / 3);

        // No box is filled behind the text: above the ink, inside the line's box, the frame or the bar shows.
        EXPECT_EQ(view.at(ink.left, ink.top - 1), insideFrame(c.ticks, ink.left, ink.top - 1));
        // The bar for the round's ticks is drawn again under the score.
        EXPECT_EQ(view.at(60, gaugeHeight - 10), insideFrame(c.ticks, 60, gaugeHeight - 10));
        EXPECT_EQ(view.at(0, 237), aqua);
    }
}

TEST_F(RoundGaugeTest, RepaintOfTheGaugesAreaShowsItPlain) {
    state::elapsedTicks = 50;
    Form1->lescore(7);
    ASSERT_EQ(GaugeView().at(0, 237), aqua);

    repaintGaugeArea();
    const GaugeView view;
    for (int y = 0; y < gaugeHeight; ++y) {
        for (int x = 0; x < gaugeWidth; ++x) {
            ASSERT_EQ(view.at(x, y), purple) << "at (" << x << ", " << y << ")";
        }
    }
}

TEST_F(RoundGaugeTest, ReloadOfTheScaleImageLeavesTheDrawingInPlace) {
    Form1->choixregleP(0, 2);
    settleWindow();
    state::elapsedTicks = 50;
    Form1->lescore(7);
    const GaugeView drawn;
    ASSERT_GT(inkOf(drawn).count, 100);

    PictureLoads loads(Form1->Image2);
    state::reloadDelay = 3;
    Form1->Timer3->setEnabled(true);
    Form1->Timer3Timer(Form1->Timer3);
    ASSERT_EQ(loads.count(), 1);
    gdk_window_process_all_updates();
    pump();
    EXPECT_TRUE(GaugeView().sameAs(drawn));
}
