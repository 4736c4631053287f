// A player file whose name is not valid UTF-8 (written by another system, in Latin-1): the player box
// lists it, and choosing its row loads that very file and saves to it.
#include <algorithm>
#include <filesystem>

#include "program_fixture.h"
#include "state.h"

namespace fs = std::filesystem;

TEST_F(ProgramTest, PlayerWithALatin1NameIsListedAndLoadsWhenItsRowIsChosen) {
    const std::string latin1 = "caf\xe9";
    fs::create_directories(state::playersDir);
    writeFile(playerFile(latin1), "Ton niveau\n3\nTes résultats :\n");
    writeFile(playerFile("Zoe"), registeredFile(1));
    startProgram();

    const auto listed = comboLines();
    const auto row = std::find(listed.begin(), listed.end(), latin1);
    ASSERT_NE(row, listed.end());
    gtk_combo_box_set_active(GTK_COMBO_BOX(Form1->ComboBox1->widget()), int(row - listed.begin()));
    pump();

    EXPECT_EQ(state::playerName, latin1);
    EXPECT_EQ(state::currentLevel, 3);
    EXPECT_EQ(resultLines(), (std::vector<std::string>{"Ton niveau", "3", "Tes résultats :"}));
    EXPECT_TRUE(Form1->BitBtn1->Enabled());
    EXPECT_TRUE(boxes.empty()) << boxes.front().text;

    click(Form1->BitBtn1);
    state::score = 5;
    activate(Form1->MenuItem1);  // "Changer de joueur" saves the round
    EXPECT_EQ(readFile(playerFile(latin1)),
              "Niveau atteint :\n3\nTes résultats :\nNiveau 3 - nombres 3 à 27 : 5 points.");
    EXPECT_EQ(fileTree(state::playersDir).size(), 2u);

    // Typing over the chosen row is an edit like any other: the typed text is the player name.
    choosePlayer("Zo");
    EXPECT_EQ(state::playerName, "Zo");
    EXPECT_TRUE(resultLines().empty());
    choosePlayer("Zoe");
    EXPECT_EQ(state::playerName, "Zoe");
    EXPECT_EQ(state::currentLevel, 1);
}
