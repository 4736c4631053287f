// A round raises the level at most once, whatever the commands and save attempts that follow it; the
// reload after a save shows the player just saved, whatever the player box says meanwhile.
#include <filesystem>

#include "session_steps.h"
#include "state.h"

namespace fs = std::filesystem;

namespace {
enum class Road { ChangePlayerTwice, RoundEndThenChangePlayer, FailedSaveRetried };
struct RaiseCase {
    const char* label;
    Road road;
};
void PrintTo(const RaiseCase& c, std::ostream* out) { *out << c.label; }

class OneRaiseTest : public SessionTest, public ::testing::WithParamInterface<RaiseCase> {};

TEST_P(OneRaiseTest, RaisesTheLevelOnceAndSavesTheLevelPlayed) {
    startRound("Paul", 5);
    scoreUpTo(21);
    switch (GetParam().road) {
        case Road::ChangePlayerTwice:
            activate(Form1->MenuItem1);
            activate(Form1->MenuItem1);
            break;
        case Road::RoundEndThenChangePlayer:
            runClockOut();
            activate(Form1->MenuItem1);
            break;
        case Road::FailedSaveRetried:
            fs::remove(playerFile("Paul"));
            fs::create_directory(playerFile("Paul"));
            activate(Form1->MenuItem1);
            ASSERT_EQ(boxes.size(), 1u);  // the save's error
            fs::remove(playerFile("Paul"));
            writeRegisteredPlayer("Paul", 5);
            activate(Form1->MenuItem1);
            break;
    }

    EXPECT_EQ(state::currentLevel, 6);
    EXPECT_EQ(Form1->Caption(),
              " Identifier un nombre sur une graduation. Tu es Paul et tu joues au niveau 6.");
    EXPECT_EQ(readFile(playerFile("Paul")),
              "Niveau atteint :\n6\nTes résultats :\nNiveau 5 - nombres 13 à 37 : 21 points.");
}

INSTANTIATE_TEST_SUITE_P(Roads, OneRaiseTest,
                         ::testing::Values(RaiseCase{"ChangePlayerTwice", Road::ChangePlayerTwice},
                                           RaiseCase{"RoundEndThenChangePlayer",
                                                     Road::RoundEndThenChangePlayer},
                                           RaiseCase{"FailedSaveRetried", Road::FailedSaveRetried}),
                         [](const auto& info) { return std::string(info.param.label); });

// A registration puts "Qui joue ?" back in the player box while Paul plays on: his saves stay his.
TEST_F(SessionTest, TheReloadAfterASaveShowsThePlayerJustSavedNotThePlayerBoxText) {
    writeRegisteredPlayer("Paul", 3);
    startProgram();
    choosePlayer("Paul");
    registerPlayer("Bert");
    ASSERT_EQ(Form1->ComboBox1->Text(), "Qui joue ?");
    click(Form1->BitBtn1);
    click(Form1->commence);
    scoreUpTo(4);

    activate(Form1->MenuItem7);  // "Niveau suivant" saves the round, then sets up level 4
    click(Form1->commence);
    scoreUpTo(2);
    activate(Form1->MenuItem4);  // "Quitter" saves again

    EXPECT_TRUE(boxes.empty()) << boxes.front().text;
    EXPECT_FALSE(exists(playerFile("Qui joue ?")));
    EXPECT_EQ(readFile(playerFile("Paul")),
              "Niveau atteint :\n4\nTes résultats :\nNiveau 3 - nombres 3 à 27 : 4 points.\nNiveau 4 - "
              "nombres 8 à 32 : 2 points.");
    EXPECT_EQ(state::playerName, "Paul");
    EXPECT_EQ(Form1->ComboBox1->Text(), "Paul");
    EXPECT_EQ(Form1->Caption(),
              " Identifier un nombre sur une graduation. Tu es Paul et tu joues au niveau 4.");
    EXPECT_EQ(Form1->ListBox1->Items()->Count(), 5);
}
}  // namespace
