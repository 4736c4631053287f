// The level table as "Jouer" applies it: each level's range of scale images and numbers, a level above
// 16 played as 16, a level below 1 keeping the range in force, and no range at all.
#include <algorithm>

#include "round_steps.h"
#include "runtime/sysutils.h"
#include "state.h"

namespace {
// Each test plays a player at a typed level through playAt. It then checks firstScale and
// scaleLimit, which bound a half-open run of indexes into scaleStarts, along with the range line
// written in the results and the caption. levelRows holds the expected values for levels 1 to 16.
// A level above 16 is played as 16, and a level below 1 keeps whatever range the previous round
// set. With no previous range, an error box appears and the window must still work.
struct LevelRow {
    int level;
    int firstScale, scaleLimit;
    int firstNumber, lastNumber;
};

// For example, level 3 uses scale indexes 1 to 3 and numbers 3 to 27. Levels 8 and 16 start at
// index 0 and so cover the images of every level before them.
constexpr LevelRow levelRows[] = {
    {1, 0, 2, 1, 17},     {2, 0, 3, 1, 22},     {3, 1, 4, 3, 27},      {4, 2, 5, 8, 32},
    {5, 3, 6, 13, 37},    {6, 4, 7, 18, 42},    {7, 4, 8, 18, 47},     {8, 0, 8, 1, 47},
    {9, 5, 9, 23, 52},    {10, 6, 10, 28, 57},  {11, 8, 12, 38, 67},   {12, 9, 14, 43, 77},
    {13, 10, 16, 48, 87}, {14, 11, 18, 53, 97}, {15, 14, 20, 68, 107}, {16, 0, 20, 1, 107},
};

// Lets googletest print a failing parameter as "level N" rather than as raw bytes.
void PrintTo(const LevelRow& row, std::ostream* out) { *out << "level " << row.level; }

// The line a new round adds to the results, still at 0 points; rangeLine(3, 3, 27) gives "Niveau 3
// - nombres 3 à 27 : 0 points.".
std::string rangeLine(int level, int first, int last) {
    return "Niveau " + IntToStr(level) + " - nombres " + IntToStr(first) + " à " + IntToStr(last) +
           " : 0 points.";
}

std::string captionAt(const std::string& name, int level) {
    return " Identifier un nombre sur une graduation. Tu es " + name + " et tu joues au niveau " +
           IntToStr(level) + ".";
}

class RoundLevelTest : public RoundTest, public ::testing::WithParamInterface<LevelRow> {};
}  // namespace

TEST_P(RoundLevelTest, JouerSetsTheLevelsRangeAndShowsAnImageOfIt) {
    const LevelRow row = GetParam();
    startProgram();
    ASSERT_NO_FATAL_FAILURE(playAt("Paul", IntToStr(row.level)));

    EXPECT_EQ(state::firstScale, row.firstScale);
    EXPECT_EQ(state::scaleLimit, row.scaleLimit);
    EXPECT_EQ(resultLine(state::currentLevel), rangeLine(row.level, row.firstNumber, row.lastNumber));
    EXPECT_EQ(Form1->Caption(), captionAt("Paul", row.level));

    // The demonstration item: an image of the range, its number in the box, nothing to check yet.
    const auto* first = state::scaleStarts.begin() + row.firstScale;
    const auto* limit = state::scaleStarts.begin() + row.scaleLimit;
    // The image chosen must start at one of the scaleStarts entries from firstScale up to, but not
    // including, scaleLimit.
    EXPECT_NE(std::find(first, limit, state::scaleBase), limit) << state::scaleBase << " is not in the range";
    EXPECT_TRUE(showsResource(*Form1->Image2->Picture()->Graphic(), IntToStr(state::scaleBase) + "p"));
    // The box shows the number under the marker, and targetNumber 0 means no question has been
    // asked yet.
    EXPECT_EQ(Form1->Edit1->Text(), IntToStr(numberUnderMarkerOnScreen()));
    EXPECT_EQ(state::targetNumber, 0);
    EXPECT_TRUE(Form1->commence->Visible());
    EXPECT_FALSE(Form1->Entree->Visible());
    EXPECT_FALSE(Form1->BitBtn1->Enabled());
    EXPECT_FALSE(Form1->Timer2->Running());
    EXPECT_TRUE(Form1->Edit1->Enabled());
    EXPECT_EQ(Form1->Edit1->Font()->Size(), 36);
    EXPECT_TRUE(boxes.empty());
}

// Each test is named after its level, as in Level16.
INSTANTIATE_TEST_SUITE_P(Levels, RoundLevelTest, ::testing::ValuesIn(levelRows),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

TEST_F(RoundTest, LevelAboveSixteenIsPlayedAsSixteenAndStaysSixteen) {
    startProgram();
    ASSERT_NO_FATAL_FAILURE(playAt("Paul", "17"));
    EXPECT_EQ(state::currentLevel, 16);
    EXPECT_EQ(state::firstScale, 0);
    EXPECT_EQ(state::scaleLimit, 20);
    EXPECT_EQ(resultLine(state::currentLevel), rangeLine(16, 1, 107));
    EXPECT_EQ(Form1->Caption(), captionAt("Paul", 16));
}

class RoundLevelBelowOneTest : public RoundTest, public ::testing::WithParamInterface<int> {};

TEST_P(RoundLevelBelowOneTest, KeepsTheRangeOfTheRoundBefore) {
    const int level = GetParam();
    startProgram();
    // Anne's level 5 puts range 3 to 6 in force, and Paul's level of 0 or below must inherit it.
    ASSERT_NO_FATAL_FAILURE(playAt("Anne", "5"));
    activate(Form1->MenuItem1);  // "Changer de joueur": back to the entry panel
    ASSERT_TRUE(Form1->Entree->Visible());

    ASSERT_NO_FATAL_FAILURE(playAt("Paul", IntToStr(level)));
    EXPECT_EQ(state::currentLevel, level);
    EXPECT_EQ(state::firstScale, 3);
    EXPECT_EQ(state::scaleLimit, 6);
    // The typed level stays in the line, next to level 5's numbers.
    EXPECT_EQ(resultLine(state::currentLevel), rangeLine(level, 13, 37));
    EXPECT_EQ(Form1->Caption(), captionAt("Paul", level));
    // Indexes 3 to 5 start at 13, 18 and 23, as the first numbers of levels 5, 6 and 9 show.
    EXPECT_GE(state::scaleBase, 13);
    EXPECT_LE(state::scaleBase, 23);
    EXPECT_TRUE(Form1->commence->Visible());
    EXPECT_TRUE(boxes.empty());
}

INSTANTIATE_TEST_SUITE_P(Levels, RoundLevelBelowOneTest, ::testing::Values(0, -3), [](const auto& info) {
    return info.param == 0 ? std::string("Zero") : "MinusThree";
});

// In a fresh program both bounds are 0, so the image pick takes a tick count modulo an empty
// range's size of zero, and the error box appears in place of a crash.
TEST_F(RoundTest, NoRangeYetShowsTheDivisionErrorAndTheProgramGoesOn) {
    startProgram();
    ASSERT_NO_FATAL_FAILURE(playAt("Paul", "0"));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].kind, driver::BoxKind::Error);
    EXPECT_EQ(boxes[0].text, "Division by zero.");
    EXPECT_EQ(state::scaleBase, 0);
    EXPECT_EQ(state::drawCount, 0);
    EXPECT_EQ(state::firstScale, 0);
    EXPECT_EQ(state::scaleLimit, 0);

    // The window still answers: back to the entry panel, and a player with a level plays.
    activate(Form1->MenuItem1);
    ASSERT_TRUE(Form1->Entree->Visible());
    ASSERT_NO_FATAL_FAILURE(playAt("Anne", "2"));
    // Still one box: the second play raised no new error.
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(state::scaleLimit, 3);
    EXPECT_NE(state::scaleBase, 0);
    EXPECT_TRUE(Form1->commence->Visible());
}

// With no range, no number is asked: neither Enter nor "Vérifier" can score, whatever is typed.
TEST_F(RoundTest, NoRangeYetScoresNoPointForAnyAnswer) {
    startProgram();
    ASSERT_NO_FATAL_FAILURE(playAt("Paul", "0"));
    ASSERT_TRUE(Form1->commence->Visible());
    click(Form1->commence);  // asks for a number, which fails again
    // The second box comes from the second failed draw.
    ASSERT_EQ(boxes.size(), 2u);
    // Unlike in the demonstration, the check button is enabled here, so each click really runs the
    // check.
    ASSERT_TRUE(Form1->BitBtn5->Enabled());
    // This includes 0, the value targetNumber holds before any question; it must not score either.
    for (const char* answer : {"0", "1", "17"}) {
        Form1->Edit1->setText(answer);
        click(Form1->BitBtn5);
        type("\r");
    }
    EXPECT_EQ(state::score, 0);
}
