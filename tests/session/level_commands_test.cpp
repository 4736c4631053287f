// "Niveau précédent" and "Niveau suivant" at the ends of the level table: at their bound during a round
// they do nothing at all, and past level 16 "Niveau suivant" does nothing while "Niveau précédent" sets
// up level 16. Their saves of the round being left are with the other save points (save_points_test).
#include "session_steps.h"
#include "state.h"

struct BoundCase {
    const char* name;
    int level;
    TMenuItem* TForm1::*command;
};
inline void PrintTo(const BoundCase& c, std::ostream* out) { *out << c.name; }

class LevelCommandBoundTest : public SessionTest, public ::testing::WithParamInterface<BoundCase> {};

TEST_P(LevelCommandBoundTest, AtItsBoundTheCommandDoesNothingAtAll) {
    const BoundCase& c = GetParam();
    startRound("Paul", c.level);
    scoreUpTo(4);
    activate(Form1->*c.command);

    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(state::currentLevel, c.level);
    EXPECT_EQ(state::score, 4);
    EXPECT_EQ(state::resultSaved, 0);
    EXPECT_TRUE(Form1->Timer2->Running());
    EXPECT_TRUE(Form1->Edit1->Enabled());
    EXPECT_TRUE(Form1->BitBtn5->Enabled());
    EXPECT_FALSE(Form1->commence->Visible());
    EXPECT_EQ(readFile(playerFile("Paul")), registeredFile(c.level));
}

INSTANTIATE_TEST_SUITE_P(Bounds, LevelCommandBoundTest,
                         ::testing::Values(BoundCase{"PrecedentAtOne", 1, &TForm1::MenuItem6},
                                           BoundCase{"SuivantAtSixteen", 16, &TForm1::MenuItem7}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SessionTest, AfterLevelSixteenIsPassedSuivantDoesNothingAndPrecedentSetsUpSixteen) {
    startRound("Paul", 16);
    scoreUpTo(21);
    runClockOut();
    ASSERT_EQ(state::currentLevel, 17);
    ASSERT_TRUE(Form1->Fini->Visible());
    const std::string saved = savedFileText(17, {"Niveau 16 - nombres 1 à 107 : 21 points."});
    ASSERT_EQ(readFile(playerFile("Paul")), saved);

    activate(Form1->MenuItem7);
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(state::currentLevel, 17);
    EXPECT_FALSE(Form1->commence->Visible());
    EXPECT_FALSE(Form1->Edit1->Enabled());

    activate(Form1->MenuItem6);
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(state::currentLevel, 16);
    EXPECT_EQ(readFile(playerFile("Paul")), saved);
    EXPECT_TRUE(Form1->commence->Visible());
    EXPECT_TRUE(Form1->Edit1->Enabled());
    EXPECT_EQ(state::score, 0);
    EXPECT_EQ(state::firstScale, 0);
    EXPECT_EQ(state::scaleLimit, 20);
    EXPECT_TRUE(Form1->Fini->Visible());
}
