// "Niveau précédent" and "Niveau suivant" during a round: at their bound they do nothing at all;
// otherwise they save the round being left for the level played and set up a round at the new level.
#include "session_steps.h"
#include "state.h"

namespace {
std::string savedFile(int level, const std::string& line) {
    return "Niveau atteint :\n" + std::to_string(level) + "\nTes résultats :\n" + line;
}
}  // namespace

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

struct MoveCase {
    const char* name;
    TMenuItem* TForm1::*command;
    int newLevel;
    int firstScale, scaleLimit;  // the new level's row of the level table
    int levelAfterSecond;
};
inline void PrintTo(const MoveCase& c, std::ostream* out) { *out << c.name; }

class LevelCommandMoveTest : public SessionTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(LevelCommandMoveTest, SavesTheRoundLeftAndSetsUpTheNewLevel) {
    const MoveCase& c = GetParam();
    startRound("Paul", 5);
    scoreUpTo(12);
    activate(Form1->*c.command);

    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(state::currentLevel, c.newLevel);
    const std::string saved = savedFile(c.newLevel, "Niveau 5 - nombres 13 à 37 : 12 points.");
    EXPECT_EQ(readFile(playerFile("Paul")), saved);
    EXPECT_EQ(Form1->ListBox1->Items()->Count(), 4);

    EXPECT_EQ(state::firstScale, c.firstScale);
    EXPECT_EQ(state::scaleLimit, c.scaleLimit);
    EXPECT_EQ(state::score, 0);
    EXPECT_EQ(state::elapsedTicks, 0);
    EXPECT_EQ(state::resultSaved, 0);
    EXPECT_FALSE(Form1->Timer2->Running());
    EXPECT_TRUE(Form1->commence->Visible());
    EXPECT_FALSE(Form1->Entree->Visible());
    EXPECT_FALSE(Form1->Fini->Visible());
    EXPECT_TRUE(Form1->Edit1->Enabled());
    EXPECT_FALSE(Form1->BitBtn5->Enabled());
    EXPECT_EQ(Form1->Caption(), " Identifier un nombre sur une graduation. Tu es Paul et tu joues au niveau " +
                                    std::to_string(c.newLevel) + ".");

    // Again at once: no point was scored in between, so the level moves and nothing is written.
    activate(Form1->*c.command);
    EXPECT_EQ(state::currentLevel, c.levelAfterSecond);
    EXPECT_TRUE(Form1->commence->Visible());
    EXPECT_EQ(readFile(playerFile("Paul")), saved);
}

INSTANTIATE_TEST_SUITE_P(FromLevelFive, LevelCommandMoveTest,
                         ::testing::Values(MoveCase{"Suivant", &TForm1::MenuItem7, 6, 4, 7, 7},
                                           MoveCase{"Precedent", &TForm1::MenuItem6, 4, 2, 5, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SessionTest, AfterLevelSixteenIsPassedSuivantDoesNothingAndPrecedentSetsUpSixteen) {
    startRound("Paul", 16);
    scoreUpTo(21);
    runClockOut();
    ASSERT_EQ(state::currentLevel, 17);
    ASSERT_TRUE(Form1->Fini->Visible());
    const std::string saved = savedFile(17, "Niveau 16 - nombres 1 à 107 : 21 points.");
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
