// Ten thousand edits of the player box in a row, each one a load: the program keeps up, reads without
// writing, and is left in the state of the last edit.
#include <filesystem>

#include "program_fixture.h"
#include "state.h"

namespace fs = std::filesystem;

TEST_F(ProgramTest, TenThousandEditsOfThePlayerBoxLeaveTheLastEditsStateAndNoFileChanged) {
    const std::string paul = "Niveau atteint :\n7\nTes résultats :\nNiveau 7 - nombres 18 à 47 : 12 points.";
    fs::create_directories(state::playersDir);
    writeFile(playerFile("Paul"), paul);
    writeFile(playerFile("Pa"), registeredFile(2));
    startProgram();
    const auto before = fileTree(".");

    // Paul, then a prefix of his name, in turn: "P" and "Pau" name no file, "Pa" names another player.
    const std::string prefixes[] = {"P", "Pau", "Pa"};
    std::string last;
    for (int edit = 0; edit < 10000; ++edit) {
        last = edit % 2 == 0 ? "Paul" : prefixes[(edit / 2) % 3];
        gtk_entry_set_text(GTK_ENTRY(Form1->ComboBox1->entry()), last.c_str());
        if (edit % 100 == 0) pump();
    }
    pump();

    // The last edit was "Pau", after a load of Paul: the name changes and the list empties, while the
    // level, the caption and "Jouer" stay Paul's.
    ASSERT_EQ(last, "Pau");
    EXPECT_EQ(state::playerName, "Pau");
    EXPECT_TRUE(resultLines().empty());
    EXPECT_EQ(state::currentLevel, 7);
    EXPECT_NE(Form1->Caption().find("Tu es Paul et tu joues au niveau 7."), std::string::npos)
        << Form1->Caption();
    EXPECT_TRUE(Form1->BitBtn1->Enabled());
    EXPECT_TRUE(boxes.empty()) << boxes.front().text;
    EXPECT_EQ(fileTree("."), before);

    // And it goes on: the next edit loads as the first did.
    choosePlayer("Paul");
    EXPECT_EQ(resultLines(), (std::vector<std::string>{"Niveau atteint :", "7", "Tes résultats :",
                                                       "Niveau 7 - nombres 18 à 47 : 12 points."}));
    choosePlayer("Pa");
    EXPECT_EQ(state::currentLevel, 2);
    EXPECT_EQ(fileTree("."), before);
}
