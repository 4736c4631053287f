// A player file that has become a symbolic link to /dev/full, where every write fails: the save writes
// its new content beside the link and renames it over, so the link gives way to a regular file.
#include <filesystem>

#include "program_fixture.h"
#include "state.h"

namespace fs = std::filesystem;

TEST_F(ProgramTest, SaveOverALinkToAFullDeviceReplacesTheLinkWithTheWholeNewFile) {
    const std::string oldBytes =
        "Niveau atteint :\n1\nTes résultats :\nNiveau 1 - nombres 1 à 17 : 4 points.";
    const std::string newBytes = oldBytes + "\nNiveau 1 - nombres 1 à 17 : 7 points.";
    fs::create_directories(state::playersDir);
    writeFile(playerFile("Paul"), oldBytes);
    startProgram();
    choosePlayer("Paul");
    click(Form1->BitBtn1);
    fs::remove(playerFile("Paul"));
    fs::create_symlink("/dev/full", playerFile("Paul"));

    state::score = 7;
    activate(Form1->MenuItem1);  // "Changer de joueur" saves the round

    EXPECT_TRUE(boxes.empty()) << boxes.front().text;
    EXPECT_EQ(state::resultSaved, 1);
    EXPECT_FALSE(fs::is_symlink(playerFile("Paul")));
    EXPECT_TRUE(fs::is_regular_file(playerFile("Paul")));
    // The players directory holds the new file and nothing else: no copy was left half-written.
    EXPECT_EQ(fileTree(state::playersDir),
              (std::map<std::string, std::string>{{playerFile("Paul"), newBytes}}));
    EXPECT_EQ(resultLines().size(), 5u);
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
}
