// A save point whose write fails (the player file has become a directory): the error box shows it, the
// command stops at the save with what it did before still done, the round stays unsaved, and the next
// save point writes it.
#include <filesystem>

#include "session_steps.h"
#include "state.h"

namespace fs = std::filesystem;

// Each test plays a level-5 round for Paul, blocks the save and checks the error. It then unblocks
// the file and lets a later save point write the round.
class FailedSaveTest : public SessionTest {
protected:
    // The save cannot put a file where a directory stands.
    void blockPlayerFile() {
        // The file is removed first so that create_directory can take its name.
        fs::remove(playerFile("Paul"));
        fs::create_directory(playerFile("Paul"));
    }
    void unblockPlayerFile(int level) {
        fs::remove(playerFile("Paul"));
        // Puts back a readable file registered at the given level, so the next save point can
        // write.
        writeRegisteredPlayer("Paul", level);
    }
    // Checks that the last box is an error naming Paul's file and that the round is still unsaved.
    // It also checks that the directory is untouched and that the players directory holds one
    // entry, so nothing written aside is left behind.
    void expectOneErrorNamingThePlayerFile() {
        ASSERT_FALSE(boxes.empty());
        EXPECT_EQ(boxes.back().kind, testhooks::BoxKind::Error);
        EXPECT_NE(boxes.back().text.find("./Eleves/VOSKG1/Paul"), std::string::npos) << boxes.back().text;
        EXPECT_EQ(state::resultSaved, 0);
        EXPECT_TRUE(fs::is_directory(playerFile("Paul")));
        size_t entries = 0;
        for ([[maybe_unused]] const auto& entry : fs::directory_iterator(state::playersDir)) ++entries;
        EXPECT_EQ(entries, 1u) << "the failed save left a file behind";
    }
    // Expected file text: the level reached, then one result line. For example, saved(6, 6, 12)
    // ends with "Niveau 6 - nombres 13 à 37 : 12 points.". The range text is fixed because every
    // round here is played at level 5.
    static std::string saved(int level, int lineLevel, int points) {
        return "Niveau atteint :\n" + std::to_string(level) + "\nTes résultats :\nNiveau " + std::to_string(lineLevel) +
               " - nombres 13 à 37 : " + std::to_string(points) + " points.";
    }
};

TEST_F(FailedSaveTest, LevelCommandKeepsTheMovedLevelAndTheRunningRound) {
    startRound("Paul", 5);
    scoreUpTo(12);
    blockPlayerFile();
    activate(Form1->MenuItem7);

    ASSERT_EQ(boxes.size(), 1u);
    expectOneErrorNamingThePlayerFile();
    // The level was moved to 6 before the save failed, and it stays moved.
    EXPECT_EQ(state::currentLevel, 6);
    // The round keeps its clock running, but answers can no longer be entered.
    EXPECT_FALSE(Form1->Edit1->Enabled());
    EXPECT_FALSE(Form1->BitBtn5->Enabled());
    EXPECT_TRUE(Form1->Timer2->Running());
    EXPECT_FALSE(Form1->commence->Visible());
    EXPECT_EQ(state::score, 12);
    EXPECT_EQ(state::firstScale, 3);  // still level 5's range: no round was set up

    unblockPlayerFile(5);
    activate(Form1->MenuItem4);
    EXPECT_TRUE(Application->Terminated());
    // Quitter writes the round at level 6 with level 5's range, since no round was set up for
    // level 6.
    EXPECT_EQ(readFile(playerFile("Paul")), saved(6, 6, 12));
}

TEST_F(FailedSaveTest, ChangerDeJoueurKeepsTheStoppedRoundAndTheRaisedLevel) {
    startRound("Paul", 5);
    scoreUpTo(23);
    blockPlayerFile();
    // "Changer de joueur" stops the round before saving, and the entry panel stays hidden after
    // the failure.
    activate(Form1->MenuItem1);

    ASSERT_EQ(boxes.size(), 1u);
    expectOneErrorNamingThePlayerFile();
    EXPECT_EQ(state::currentLevel, 6);
    EXPECT_FALSE(Form1->Timer2->Running());
    EXPECT_FALSE(Form1->Edit1->Enabled());
    EXPECT_FALSE(Form1->BitBtn5->Enabled());
    EXPECT_FALSE(Form1->Entree->Visible());

    unblockPlayerFile(5);
    // Closing the window is another save point, and this time it writes.
    requestClose();
    EXPECT_TRUE(Application->Terminated());
    EXPECT_EQ(readFile(playerFile("Paul")), saved(6, 6, 23));
}

TEST_F(FailedSaveTest, EndOfRoundShowsThePanelWithTheLevelRaised) {
    startRound("Paul", 5);
    scoreUpTo(20);
    blockPlayerFile();
    runClockOut();

    // The end-of-round message comes first, then the save's error.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, "Bravo ! C'est fini pour cette fois.");
    expectOneErrorNamingThePlayerFile();
    EXPECT_TRUE(Form1->Fini->Visible());
    EXPECT_EQ(state::currentLevel, 6);
    EXPECT_FALSE(Form1->Timer2->Running());

    unblockPlayerFile(5);
    activate(Form1->MenuItem4);
    EXPECT_TRUE(Application->Terminated());
    EXPECT_EQ(readFile(playerFile("Paul")), saved(6, 6, 20));
}

TEST_F(FailedSaveTest, QuitterAndCloseDoNotEndTheProgramUntilTheSaveWrites) {
    startRound("Paul", 5);
    scoreUpTo(8);
    blockPlayerFile();
    activate(Form1->MenuItem4);
    ASSERT_EQ(boxes.size(), 1u);
    expectOneErrorNamingThePlayerFile();
    // A failed save keeps the program running.
    EXPECT_FALSE(Application->Terminated());

    requestClose();
    ASSERT_EQ(boxes.size(), 2u);
    expectOneErrorNamingThePlayerFile();
    EXPECT_FALSE(Application->Terminated());
    // The window stays shown after the failed close.
    EXPECT_TRUE(gtk_widget_get_visible(Form1->window()));

    unblockPlayerFile(5);
    requestClose();
    EXPECT_TRUE(Application->Terminated());
    // This round ends through Quitter and close with 8 points and no level command, so the saved
    // level stays 5.
    EXPECT_EQ(readFile(playerFile("Paul")), saved(5, 5, 8));
}
