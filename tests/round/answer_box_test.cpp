// The answer box as the pupil uses it: keys typed into it, Enter and "Vérifier" checking the answer, a
// right answer scoring and asking the next number, a wrong one marking the box and keeping the question.
#include <algorithm>

#include "round_steps.h"
#include "runtime/sysutils.h"
#include "state.h"

namespace {
// Before each test the fixture starts the program and a round for Paul at level 3, so a number is
// already asked and the score is 0. The tests then type keys into Edit1 or click BitBtn5, and
// check the score, the box's text and colour, Label3, the asked number, the ring of recent numbers
// and the focus. A wrong answer leaves the box in wrongColor with Label3 shown and keeps the
// question. A right answer empties and whitens the box and asks a new number. The last test stays
// in the demonstration, where BitBtn5 is disabled.
constexpr TColor wrongColor = 0x3300FF;

class RoundAnswerTest : public RoundTest {
protected:
    // ASSERT_NO_FATAL_FAILURE here stops the test before its body when the round cannot be
    // started.
    void SetUp() override {
        RoundTest::SetUp();
        startProgram();
        ASSERT_NO_FATAL_FAILURE(startRound("Paul", "3"));
    }
    // The box emptied by the program, as after a right answer.
    static void clearBox() { Form1->Edit1->setText(""); }
};
}  // namespace

TEST_F(RoundAnswerTest, RightAnswerScoresAndAsksTheNextNumberAtOnce) {
    const int32_t asked = state::targetNumber;
    EXPECT_TRUE(answerBoxHasFocus());
    repaintGaugeArea();

    type(IntToStr(asked) + "\r");
    const GaugeView gauge;  // before the event loop runs again: no clock tick has drawn it

    EXPECT_EQ(state::score, 1);
    EXPECT_EQ(Form1->Edit1->Text(), "");
    EXPECT_EQ(Form1->Edit1->Color(), clWhite);
    EXPECT_NE(state::targetNumber, asked);
    // The first question filled slot 0 of the ring, so the number asked after the right answer is
    // recorded in slot 1.
    EXPECT_EQ(state::recentNumbers[1], state::targetNumber);
    EXPECT_EQ(numberUnderMarkerOnScreen(), state::targetNumber);
    EXPECT_FALSE(Form1->Label3->Visible());
    EXPECT_TRUE(answerBoxHasFocus());

    // The score is on the gauge: black ink in its middle, over the frame.
    int ink = 0;
    // Columns 20 to 99 and rows 150 to 329 are the middle of the gauge; a pixel whose brightest
    // channel is below 80 counts as ink, and more than 100 of them means the score was drawn.
    for (int y = 150; y < 330; ++y)
        for (int x = 20; x < 100; ++x)
            ink += std::max({gauge.at(x, y).r, gauge.at(x, y).g, gauge.at(x, y).b}) < 80;
    EXPECT_GT(ink, 100);
    // Column 0, row 237 lies on the frame's left edge.
    EXPECT_EQ(gauge.at(0, 237), (Rgb{0, 255, 255}));
}

TEST_F(RoundAnswerTest, OnlyTheExactDecimalTextIsRight) {
    struct Case {
        int32_t asked;
        const char* typed;
        bool right;
    };
    // 07 and 012 have the right value, yet they count as wrong; prefixes, reversals and repeats
    // fail as well.
    const Case cases[] = {{7, "07", false},   {7, "70", false},  {7, "77", false}, {7, "7", true},
                          {12, "012", false}, {12, "21", false}, {12, "1", false}, {12, "12", true},
                          {100, "10", false}, {100, "100", true}};
    // All cases share one round, so the expected score accumulates: one point for each right case
    // met so far.
    int32_t score = 0;
    for (const Case c : cases) {
        SCOPED_TRACE(testing::Message() << "typed " << c.typed << " for " << c.asked);
        // Setting the target directly skips the draw, so the marker does not move; a wrong answer
        // must leave it at markerLeft.
        state::targetNumber = c.asked;
        const int markerLeft = Form1->Image4->Left();
        const int32_t slot = state::historyIndex;
        clearBox();
        type(std::string(c.typed) + "\r");
        if (c.right) {
            ++score;
            EXPECT_EQ(Form1->Edit1->Text(), "");
            EXPECT_EQ(Form1->Edit1->Color(), clWhite);
            EXPECT_FALSE(Form1->Label3->Visible());
            // The next number is asked and recorded.
            EXPECT_EQ(state::historyIndex, (slot + 1) % 11);
            EXPECT_EQ(state::recentNumbers[slot], state::targetNumber);
        } else {
            EXPECT_EQ(Form1->Edit1->Text(), c.typed);
            EXPECT_EQ(Form1->Edit1->Color(), wrongColor);
            EXPECT_TRUE(Form1->Label3->Visible());
            EXPECT_EQ(state::targetNumber, c.asked);
            EXPECT_EQ(Form1->Image4->Left(), markerLeft);
            EXPECT_EQ(state::historyIndex, slot);
        }
        EXPECT_EQ(state::score, score);
        EXPECT_TRUE(answerBoxHasFocus());
    }
}

TEST_F(RoundAnswerTest, EmptyBoxChecksNothing) {
    const int32_t asked = state::targetNumber;
    type("\r");
    click(Form1->BitBtn5);
    EXPECT_EQ(Form1->Edit1->Color(), clWhite);
    EXPECT_FALSE(Form1->Label3->Visible());

    // After a wrong answer the marks stay as they are.
    type(IntToStr(asked + 1) + "\r");
    ASSERT_TRUE(Form1->Label3->Visible());
    // Three backspaces clear the box, since it holds at most three digits.
    type("\b\b\b");
    ASSERT_EQ(Form1->Edit1->Text(), "");
    type("\r");
    click(Form1->BitBtn5);
    EXPECT_EQ(Form1->Edit1->Color(), wrongColor);
    EXPECT_TRUE(Form1->Label3->Visible());
    EXPECT_EQ(state::targetNumber, asked);
    EXPECT_EQ(state::score, 0);
}

TEST_F(RoundAnswerTest, BoxTakesAtMostThreeDigitsAndSwallowsEverythingElse) {
    struct Case {
        const char* keys;
        const char* shown;
    };
    // Only digits are kept, up to three. For example, with 12345\b6 the 4 and 5 are swallowed
    // after 123, the backspace leaves 12, and the 6 makes 126.
    const Case cases[] = {{"7a", "7"},   {"1 2", "12"}, {"-5", "5"},     {"3.5", "35"},      {"A+,x", ""},
                          {"12\b", "1"}, {"9\b\b", ""}, {"1234", "123"}, {"12345\b6", "126"}};
    for (const Case c : cases) {
        SCOPED_TRACE(testing::Message() << "keys \"" << c.keys << "\"");
        clearBox();
        type(c.keys);
        EXPECT_EQ(Form1->Edit1->Text(), c.shown);
    }
    EXPECT_EQ(state::score, 0);
    EXPECT_FALSE(Form1->Label3->Visible());
}

TEST_F(RoundAnswerTest, VerifierChecksLikeEnter) {
    const int32_t asked = state::targetNumber;
    ASSERT_TRUE(Form1->BitBtn5->Enabled());
    // At level 3 the numbers run from 3 to 27, so the appended 0 still fits in the box and makes a
    // different number.
    type(IntToStr(asked) + "0");
    click(Form1->BitBtn5);
    EXPECT_EQ(Form1->Edit1->Color(), wrongColor);
    EXPECT_TRUE(Form1->Label3->Visible());
    EXPECT_EQ(state::score, 0);

    clearBox();
    type(IntToStr(asked));
    click(Form1->BitBtn5);
    EXPECT_EQ(state::score, 1);
    EXPECT_EQ(Form1->Edit1->Color(), clWhite);
    EXPECT_FALSE(Form1->Label3->Visible());
    EXPECT_EQ(Form1->Edit1->Text(), "");
    EXPECT_NE(state::targetNumber, asked);
}

TEST_F(RoundTest, EnterDuringTheDemonstrationChecksNothing) {
    startProgram();
    ASSERT_NO_FATAL_FAILURE(playAt("Paul", "3"));
    const std::string shown = Form1->Edit1->Text();
    ASSERT_FALSE(shown.empty());
    EXPECT_FALSE(Form1->BitBtn5->Enabled());

    type("\r");
    EXPECT_EQ(Form1->Edit1->Text(), shown);
    // Erasing the shown number and typing it again still checks nothing.
    type("\b\b\b" + shown + "\r");
    EXPECT_EQ(Form1->Edit1->Text(), shown);
    EXPECT_EQ(state::targetNumber, 0);
    EXPECT_EQ(state::score, 0);
    EXPECT_EQ(Form1->Edit1->Color(), clWhite);
    EXPECT_FALSE(Form1->Label3->Visible());
    EXPECT_TRUE(Form1->commence->Visible());
    // Slot 0 still holds the ring's starting 1; the demonstration number is not recorded.
    EXPECT_EQ(state::recentNumbers[0], 1);
}
