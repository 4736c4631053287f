// "Autre joueur" on the end-of-round panel brings the entry panel back as the round left it.
#include <filesystem>

#include "players_support.h"
#include "state.h"

// Registers Paul and Marc, so the player box lists two names, then plays Paul's round to its end
// with 3 points. While the end panel Fini shows, it takes the results list, the box's lines and
// BitBtn1's enabled state, then clicks BitBtn3. Entree must show again with each of those
// unchanged and Paul still chosen. The four result lines are the file's three plus the line this
// round's save added.
TEST_F(PlayersTest, AutreJoueurBringsBackTheEntryPanelUnchanged) {
    std::filesystem::create_directories(state::playersDir);
    writeFile(playerFile("Paul"), "Ton niveau\n1\nTes résultats :\n");
    writeFile(playerFile("Marc"), "Ton niveau\n1\nTes résultats :\n");
    startProgram();
    choosePlayer("Paul");
    clickJouer();
    endRound(3);
    ASSERT_TRUE(Form1->Fini->Visible());
    ASSERT_FALSE(Form1->Entree->Visible());
    const auto results = resultLines();
    const auto players = comboLines();
    const bool jouer = Form1->BitBtn1->Enabled();

    click(Form1->BitBtn3);

    EXPECT_FALSE(Form1->Fini->Visible());
    EXPECT_TRUE(Form1->Entree->Visible());
    EXPECT_EQ(resultLines(), results);
    EXPECT_EQ(resultLines().size(), 4u);
    EXPECT_EQ(comboLines(), players);
    EXPECT_EQ(Form1->ComboBox1->Text(), "Paul");
    EXPECT_EQ(state::playerName, "Paul");
    EXPECT_EQ(Form1->BitBtn1->Enabled(), jouer);
}
