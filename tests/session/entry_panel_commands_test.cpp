// The menu commands while the entry panel is shown: the level commands only say that a player must
// enter the game first, and "Changer de joueur" changes nothing and saves nothing.
#include <filesystem>

#include "session_steps.h"
#include "state.h"

namespace {
const std::string enterFirst = "Il faut d'abord choisir un joueur\net entrer dans le jeu.";

size_t playerFileCount() {
    size_t n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(state::playersDir)) ++n;
    return n;
}
}  // namespace

TEST_F(SessionTest, AtStartUpTheLevelCommandsOnlyShowTheirMessage) {
    writeRegisteredPlayer("Paul", 4);
    startProgram();
    activate(Form1->MenuItem6);  // at level 1: the panel is tested before the bound
    activate(Form1->MenuItem7);

    ASSERT_EQ(boxes.size(), 2u);
    for (const SeenBox& box : boxes) {
        EXPECT_EQ(box.kind, driver::BoxKind::Message);
        EXPECT_EQ(box.text, enterFirst);
    }
    EXPECT_EQ(state::currentLevel, 1);
    EXPECT_TRUE(Form1->Entree->Visible());
    EXPECT_FALSE(Form1->commence->Visible());
    EXPECT_FALSE(Form1->Timer2->Running());
    EXPECT_EQ(Form1->Caption(), "Tivolane.");
    EXPECT_EQ(readFile(playerFile("Paul")), registeredFile(4));
    EXPECT_EQ(playerFileCount(), 1u);
}

TEST_F(SessionTest, AtStartUpChangerDeJoueurChangesNothingVisibleAndSavesNothing) {
    writeRegisteredPlayer("Paul", 4);
    startProgram();
    activate(Form1->MenuItem1);

    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(Form1->Entree->Visible());
    EXPECT_FALSE(Form1->Fini->Visible());
    EXPECT_FALSE(Form1->commence->Visible());
    EXPECT_FALSE(Form1->BitBtn1->Enabled());
    EXPECT_EQ(Form1->ComboBox1->Text(), "Qui joue ?");
    EXPECT_EQ(Form1->ListBox1->Items()->Count(), 0);
    EXPECT_EQ(Form1->Caption(), "Tivolane.");
    EXPECT_EQ(state::currentLevel, 1);
    EXPECT_EQ(state::playerName, "null");
    EXPECT_EQ(readFile(playerFile("Paul")), registeredFile(4));
    EXPECT_EQ(playerFileCount(), 1u);
}

TEST_F(SessionTest, WithAPlayerChosenButNotYetPlayingTheLevelCommandsStillOnlyShowTheMessage) {
    writeRegisteredPlayer("Paul", 16);
    startProgram();
    choosePlayer("Paul");
    ASSERT_TRUE(Form1->BitBtn1->Enabled());
    activate(Form1->MenuItem6);
    activate(Form1->MenuItem7);  // at level 16: the panel is tested before the bound

    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, enterFirst);
    EXPECT_EQ(boxes[1].text, enterFirst);
    EXPECT_EQ(state::currentLevel, 16);
    EXPECT_TRUE(Form1->Entree->Visible());
    EXPECT_TRUE(Form1->BitBtn1->Enabled());
    EXPECT_FALSE(Form1->commence->Visible());
    EXPECT_EQ(readFile(playerFile("Paul")), registeredFile(16));
}
