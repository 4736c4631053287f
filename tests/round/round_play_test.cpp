// A round played through the real window: "Jouer", the start button, right and wrong answers typed into
// the answer box while the round clock runs, the score on the gauge and "NON" shown and hidden.
#include <algorithm>

#include "round_steps.h"
#include "runtime/sysutils.h"
#include "state.h"

namespace {
int inkInTheGaugesMiddle() {
    const GaugeView gauge;
    int ink = 0;
    for (int y = 150; y < 330; ++y)
        for (int x = 20; x < 100; ++x) {
            const Rgb c = gauge.at(x, y);
            ink += c.r < 80 && c.g < 80 && c.b < 80;
        }
    return ink;
}

// A pixel of the answer box's background, near its top-left corner inside the frame.
Rgb answerBoxPixel() {
    gdk_window_process_all_updates();
    return ClientShot(Form1->clientFixed(), Form1->Edit1->Left() + 8, Form1->Edit1->Top() + 8, 1, 1)
        .at(Form1->Edit1->Left() + 8, Form1->Edit1->Top() + 8);
}
}  // namespace

TEST_F(RoundTest, PupilPlaysARoundWithRightAndWrongAnswers) {
    startProgram();
    ASSERT_NO_FATAL_FAILURE(playAt("Paul", "8"));
    EXPECT_TRUE(Form1->commence->Visible());
    EXPECT_FALSE(Form1->Timer2->Running());
    EXPECT_FALSE(Form1->BitBtn5->Enabled());

    click(Form1->commence);
    EXPECT_FALSE(Form1->commence->Visible());
    EXPECT_TRUE(Form1->BitBtn5->Enabled());
    EXPECT_TRUE(Form1->Timer2->Running());
    ASSERT_NE(state::targetNumber, 0);

    std::vector<int32_t> asked;
    for (int question = 1; question <= 4; ++question) {
        SCOPED_TRACE(testing::Message() << "question " << question << ": " << state::targetNumber);
        asked.push_back(state::targetNumber);
        runFor(60);  // the clock and the reload run between the pupil's keys

        if (question % 2 == 0) {
            type(IntToStr(state::targetNumber + 1) + "\r");
            EXPECT_TRUE(Form1->Label3->Visible());
            EXPECT_EQ(Form1->Edit1->Color(), 0x3300FFu);
            EXPECT_EQ(answerBoxPixel(), (Rgb{255, 0, 51}));
            EXPECT_EQ(state::targetNumber, asked.back());
            runFor(60);
            type("\b\b\b");
        }
        repaintGaugeArea();
        type(IntToStr(state::targetNumber) + "\r");
        EXPECT_GT(inkInTheGaugesMiddle(), 100) << "the score is not on the gauge";
        EXPECT_EQ(state::score, question);
        EXPECT_FALSE(Form1->Label3->Visible());
        EXPECT_EQ(Form1->Edit1->Color(), clWhite);
        EXPECT_EQ(answerBoxPixel(), (Rgb{255, 255, 255}));
        EXPECT_EQ(Form1->Edit1->Text(), "");
        EXPECT_NE(state::targetNumber, asked.back());
    }
    for (int32_t n : asked)
        EXPECT_NE(std::find(state::recentNumbers.begin(), state::recentNumbers.end(), n),
                  state::recentNumbers.end());

    // The clock redraws the score with the bar on its next tick.
    const int32_t ticks = state::elapsedTicks;
    ASSERT_TRUE(runUntil([&] { return state::elapsedTicks > ticks; }, 3000));
    repaintGaugeArea();
    EXPECT_LT(inkInTheGaugesMiddle(), 10);
    const int32_t next = state::elapsedTicks;
    ASSERT_TRUE(runUntil([&] { return state::elapsedTicks > next; }, 3000));
    EXPECT_GT(inkInTheGaugesMiddle(), 100);
    EXPECT_EQ(state::score, 4);
    EXPECT_TRUE(boxes.empty());
}
