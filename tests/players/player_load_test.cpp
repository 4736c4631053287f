// Choosing a name in the player box loads that player's file: its level, its lines in the results list,
// "Jouer" and the caption; a file that cannot be read leaves the level, "Jouer" and the caption alone.
#include <cerrno>
#include <filesystem>
#include <optional>

#include "players_support.h"
#include "state.h"

namespace {
const std::string registered = "Ton niveau\n1\nTes résultats :\n";

std::string captionFor(const std::string& name, int level) {
    return " Identifier un nombre sur une graduation. Tu es " + name + " et tu joues au niveau " +
           std::to_string(level) + ".";
}

// Before each case: the player Ref at level 5 is loaded and a round is set up, so "Jouer" is disabled.
class LoadTest : public PlayersTest {
protected:
    void startWithRefLoaded() {
        std::filesystem::create_directories(state::playersDir);
        writeFile(playerFile("Ref"), "Ton niveau\n5\nTes résultats :\n");
        startProgram();
        choosePlayer("Ref");
        clickJouer();
        ASSERT_EQ(state::currentLevel, 5);
        ASSERT_FALSE(Form1->BitBtn1->Enabled());
        ASSERT_EQ(resultLines().size(), 3u);
    }
    void expectRefStateKept() {
        EXPECT_EQ(state::currentLevel, 5);
        EXPECT_FALSE(Form1->BitBtn1->Enabled());
        EXPECT_EQ(Form1->Caption(), captionFor("Ref", 5));
    }
};

struct FileCase {
    const char* label;
    std::optional<std::string> bytes;  // none: a sub-directory of that name
    std::vector<std::string> lines;    // the results list after a complete load
    int level;
    std::string error;  // the error box's text; empty for none
    int errorCode = 0;  // for a sub-directory: the errno value whose reason the box gives
};

void PrintTo(const FileCase& c, std::ostream* out) { *out << c.label; }

class FileLoadTest : public LoadTest, public ::testing::WithParamInterface<FileCase> {};

TEST_P(FileLoadTest, LoadsTheFileOrKeepsTheLoadedState) {
    const FileCase& c = GetParam();
    std::filesystem::create_directories(state::playersDir);
    if (c.bytes) writeFile(playerFile("Paul"), *c.bytes);
    else std::filesystem::create_directory(playerFile("Paul"));
    startWithRefLoaded();

    choosePlayer("Paul");

    EXPECT_EQ(state::playerName, "Paul");
    if (c.error.empty() && c.errorCode == 0) {
        EXPECT_TRUE(boxes.empty());
        EXPECT_EQ(resultLines(), c.lines);
        EXPECT_EQ(state::currentLevel, c.level);
        EXPECT_TRUE(Form1->BitBtn1->Enabled());
        EXPECT_EQ(Form1->Caption(), captionFor("Paul", c.level));
        return;
    }
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].kind, driver::BoxKind::Error);
    if (c.bytes) EXPECT_EQ(boxes[0].text, c.error);
    else {
        EXPECT_NE(boxes[0].text.find(playerFile("Paul")), std::string::npos) << boxes[0].text;
        EXPECT_NE(boxes[0].text.find(systemReason(c.errorCode)), std::string::npos) << boxes[0].text;
    }
    EXPECT_TRUE(resultLines().empty());
    expectRefStateKept();
}

INSTANTIATE_TEST_SUITE_P(
    Files, FileLoadTest,
    ::testing::Values(
        FileCase{"Registered", registered, {"Ton niveau", "1", "Tes résultats :"}, 1, ""},
        FileCase{"CrLfLineEnds",
                 "Niveau atteint :\r\n3\r\nTes résultats :\r\nNiveau 2 - nombres 1 à 22 : 21 points.\r\n",
                 {"Niveau atteint :", "3", "Tes résultats :", "Niveau 2 - nombres 1 à 22 : 21 points."},
                 3,
                 ""},
        FileCase{
            "CrLineEnds", "Ton niveau\r2\rTes résultats :", {"Ton niveau", "2", "Tes résultats :"}, 2, ""},
        FileCase{"LevelAboveTheTable",
                 "Ton niveau\n17\nTes résultats :\n",
                 {"Ton niveau", "17", "Tes résultats :"},
                 17,
                 ""},
        FileCase{
            "LevelZero", "Ton niveau\n0\nTes résultats :\n", {"Ton niveau", "0", "Tes résultats :"}, 0, ""},
        FileCase{"NegativeLevel",
                 "Ton niveau\n-3\nTes résultats :\n",
                 {"Ton niveau", "-3", "Tes résultats :"},
                 -3,
                 ""},
        FileCase{"EmptyFile", "", {}, 0, "\"\" is an invalid integer."},
        FileCase{"OneLine", "Ton niveau\n", {}, 0, "\"\" is an invalid integer."},
        FileCase{"LettersForTheLevel",
                 "Ton niveau\nabc\nTes résultats :\n",
                 {},
                 0,
                 "\"abc\" is an invalid integer."},
        FileCase{"SubDirectory", std::nullopt, {}, 0, "", EISDIR}),
    [](const auto& info) { return std::string(info.param.label); });

// Texts that name no player file: nothing is read, even where a file could be reached by a cut or a
// path; the list is emptied and the text becomes the player name.
class NoFileLoadTest : public LoadTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(NoFileLoadTest, ReadsNothing) {
    const std::string level9 = "Ton niveau\n9\nTes résultats :\n";
    std::filesystem::create_directories(playerFile("a"));
    writeFile(playerFile("a/b"), level9);
    writeFile(playerFile(nameOfBytes(239)), level9);
    startWithRefLoaded();

    choosePlayer(GetParam());

    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(state::playerName, GetParam());
    EXPECT_TRUE(resultLines().empty());
    expectRefStateKept();
}

INSTANTIATE_TEST_SUITE_P(Names, NoFileLoadTest, ::testing::Values("a/b", ".", "..", "", nameOfBytes(240)),
                         [](const auto& info) {
                             const std::string& name = info.param;
                             if (name == "a/b") return std::string("Slash");
                             if (name == ".") return std::string("Dot");
                             if (name == "..") return std::string("DotDot");
                             if (name.empty()) return std::string("Empty");
                             return std::string("Bytes") + std::to_string(name.size());
                         });

// A listed name the program cannot use says why when it is chosen; the player loaded before stays.
TEST_F(LoadTest, AListedNameOfMoreThan239BytesSaysWhyWhenChosen) {
    const std::string name = nameOfBytes(240);
    std::filesystem::create_directories(state::playersDir);
    writeFile(playerFile(name), "Ton niveau\n9\nTes résultats :\n");
    startWithRefLoaded();

    chooseFromList(name);

    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].kind, driver::BoxKind::Error);
    EXPECT_EQ(boxes[0].text, "impossible de charger " + playerFile(name) +
                                 " : le nom dépasse 239 octets, plus que le programme ne sait lire.");
    EXPECT_TRUE(resultLines().empty());
    expectRefStateKept();
}
}  // namespace
