// Saving a round's result: the file rewritten with the level and one more result line, then read back;
// and the save points that write nothing.
#include <filesystem>

#include "players_support.h"
#include "state.h"

namespace {
const std::vector<std::string> sixLines = {
    "Niveau atteint :",
    "2",
    "Tes résultats :",
    "Niveau 1 - nombres 1 à 17 : 12 points.",
    "Niveau 1 - nombres 1 à 17 : 23 points.",
    "Niveau 2 - nombres 1 à 22 : 8 points.",
};

std::string joined(const std::vector<std::string>& lines, const std::string& lineEnd) {
    std::string bytes;
    for (size_t i = 0; i < lines.size(); ++i) bytes += (i ? lineEnd : "") + lines[i];
    return bytes;
}

TEST_F(PlayersTest, ThreeSavesOfANewPlayerKeepEveryResult) {
    startProgram();
    registerPlayer("Paul");
    choosePlayer("Paul");

    clickJouer();
    endRound(12);
    ASSERT_TRUE(Form1->Fini->Visible());
    click(Form1->BitBtn2);  // "Continuer"
    endRound(23);
    EXPECT_EQ(state::currentLevel, 2);
    click(Form1->BitBtn2);
    state::score = 8;
    activate(Form1->MenuItem4);  // "Quitter"

    EXPECT_TRUE(Application->Terminated());
    EXPECT_EQ(readFile(playerFile("Paul")), joined(sixLines, "\n"));
    EXPECT_EQ(resultLines(), sixLines);
    for (const auto& box : boxes) EXPECT_EQ(box.kind, driver::BoxKind::Message) << box.text;
}

// A further save ends the last line and adds its own; whatever the line ends read, LF is written.
class FurtherSaveTest : public PlayersTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(FurtherSaveTest, EndsTheLastLineAndAddsItsOwn) {
    std::filesystem::create_directories(state::playersDir);
    writeFile(playerFile("Paul"), joined(sixLines, GetParam()));
    startProgram();
    choosePlayer("Paul");
    clickJouer();
    endRound(5);

    std::vector<std::string> seven = sixLines;
    seven.push_back("Niveau 2 - nombres 1 à 22 : 5 points.");
    EXPECT_EQ(readFile(playerFile("Paul")), joined(seven, "\n"));
    EXPECT_EQ(resultLines(), seven);
    EXPECT_EQ(state::resultSaved, 1);
}

INSTANTIATE_TEST_SUITE_P(LineEnds, FurtherSaveTest, ::testing::Values("\n", "\r\n"),
                         [](const auto& info) { return std::string(info.param == "\n" ? "Lf" : "CrLf"); });

struct SkipCase {
    const char* label;
    std::string name;  // typed into the player box
    int score;
    bool alreadySaved;
};
void PrintTo(const SkipCase& c, std::ostream* out) { *out << c.label; }

class SkippedSaveTest : public PlayersTest, public ::testing::WithParamInterface<SkipCase> {};

TEST_P(SkippedSaveTest, WritesNothingAndSettlesTheRound) {
    const SkipCase& c = GetParam();
    const std::string file = "Niveau atteint :\n3\nTes résultats :\nNiveau 3 - nombres 3 à 27 : 9 points.";
    std::filesystem::create_directories(playerFile("a"));
    for (const auto& name : {std::string("Paul"), std::string("null"), std::string("a/b"), nameOfBytes(239)})
        writeFile(playerFile(name), file);
    startProgram();
    choosePlayer(c.name);
    state::score = c.score;
    state::resultSaved = c.alreadySaved ? 1 : 0;
    const auto before = playersTree();

    Form1->enregistrer(state::playerName, resultLine(state::currentLevel));

    EXPECT_EQ(playersTree(), before);
    EXPECT_EQ(state::resultSaved, 1);
    EXPECT_TRUE(boxes.empty());
}

INSTANTIATE_TEST_SUITE_P(Skips, SkippedSaveTest,
                         ::testing::Values(SkipCase{"ScoreZero", "Paul", 0, false},
                                           SkipCase{"PlayerNamedNull", "null", 5, false},
                                           SkipCase{"AlreadySaved", "Paul", 5, true},
                                           SkipCase{"NameWithSlash", "a/b", 5, false},
                                           SkipCase{"NameOf240Bytes", nameOfBytes(240), 5, false}),
                         [](const auto& info) { return std::string(info.param.label); });
}  // namespace

// A save writes its new content aside in the players directory's hidden folder ".tivolane", then removes
// that folder; a player of that very name still saves, and so does everyone else.
TEST_F(PlayersTest, APlayerNamedLikeTheSaveFolderSavesLikeAnyOther) {
    writeRegisteredPlayer(".tivolane", 1);
    writeRegisteredPlayer("Paul", 1);
    startProgram();
    for (const char* name : {".tivolane", "Paul"}) {
        choosePlayer(name);
        clickJouer();
        endRound(5);
        EXPECT_EQ(readFile(playerFile(name)),
                  "Niveau atteint :\n1\nTes résultats :\nNiveau 1 - nombres 1 à 17 : 5 points.")
            << name;
        click(Form1->BitBtn3);  // "Autre joueur"
    }
    EXPECT_EQ(fileTree("./Eleves").size(), 3u);  // the players directory and the two files, nothing aside
    for (const auto& box : boxes) EXPECT_EQ(box.kind, driver::BoxKind::Message) << box.text;
}
