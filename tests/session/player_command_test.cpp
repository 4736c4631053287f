// "Changer de joueur" during a round: it stops the round, raises the level above 20 points, saves the
// round for the level played and brings the entry panel back; used again it writes nothing more.
#include "session_steps.h"
#include "state.h"

struct ChangeCase {
    const char* name;
    int points;
    int levelAfter;
};
// Makes GoogleTest print a failing case by its name instead of its raw bytes.
inline void PrintTo(const ChangeCase& c, std::ostream* out) { *out << c.name; }

class ChangePlayerTest : public SessionTest, public ::testing::WithParamInterface<ChangeCase> {};

// ChangeCase's `name` is what the test report shows. `points` is the score at level 5 before
// "Changer de joueur", and `levelAfter` is the level expected afterwards.
TEST_P(ChangePlayerTest, SavesTheRoundAndBringsTheEntryPanelBack) {
    const ChangeCase& c = GetParam();
    startRound("Paul", 5);
    scoreUpTo(c.points);
    activate(Form1->MenuItem1);

    // The result line keeps level 5 and its numbers 13 to 37, while the saved header names the
    // level after the command. For example, 23 points give a header of 6 and a line that still
    // says level 5.
    const std::string line = "Niveau 5 - nombres 13 à 37 : " + std::to_string(c.points) + " points.";
    const std::string saved = "Niveau atteint :\n" + std::to_string(c.levelAfter) + "\nTes résultats :\n" + line;
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(state::currentLevel, c.levelAfter);
    EXPECT_EQ(readFile(playerFile("Paul")), saved);
    EXPECT_FALSE(Form1->Timer2->Running());
    EXPECT_FALSE(Form1->Edit1->Enabled());
    EXPECT_FALSE(Form1->BitBtn5->Enabled());
    EXPECT_TRUE(Form1->Entree->Visible());
    EXPECT_FALSE(Form1->commence->Visible());
    EXPECT_FALSE(Form1->Fini->Visible());
    EXPECT_EQ(state::score, c.points);
    // The saved text splits into four lines, so the list holds the reloaded file and its fourth
    // line is the round's result.
    ASSERT_EQ(Form1->ListBox1->Items()->Count(), 4);
    EXPECT_EQ(Form1->ListBox1->Items()->Strings(3), line);
    EXPECT_TRUE(Form1->BitBtn1->Enabled());

    // A second use with nothing scored since opens no box and leaves the file as saved, so the
    // round is written only once.
    activate(Form1->MenuItem1);
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(Form1->Entree->Visible());
    EXPECT_EQ(readFile(playerFile("Paul")), saved);
}

// With 23 points the level rises to 6, but exactly 20 keeps 5: this command raises the level only
// above 20.
INSTANTIATE_TEST_SUITE_P(AtLevelFive, ChangePlayerTest,
                         ::testing::Values(ChangeCase{"TwentyThreeRaise", 23, 6},
                                           ChangeCase{"ExactlyTwentyKeep", 20, 5}),
                         [](const auto& info) { return std::string(info.param.name); });
