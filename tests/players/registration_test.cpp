// Registering a new player with "Inscrire": the refused names, the new player's file, and the player
// box filled again from the players directory without changing the chosen player.
#include <algorithm>
#include <filesystem>

#include "players_support.h"
#include "state.h"

namespace fs = std::filesystem;

namespace {
// The file a registration writes; the other players' files get the same bytes, so they load at
// level 1.
const std::string newPlayerFile = "Ton niveau\n1\nTes résultats :\n";

// Paul is chosen and loaded; Zoe's file comes after the start, so it is listed only once the box is
// filled again.
class RegistrationTest : public PlayersTest {
protected:
    // "Sub" and "a" are directories, not players, and the 239-byte name is the longest the program
    // still lists. Zoe is written only after the start and the snapshots, so listBefore does not
    // hold her.
    void startWithPaulChosen() {
        fs::create_directories(state::playersDir);
        writeFile(playerFile("Paul"),
                  "Niveau atteint :\n4\nTes résultats :\nNiveau 4 - nombres 8 à 32 : 6 points.");
        fs::create_directory(playerFile("Sub"));
        fs::create_directory(playerFile("a"));
        writeFile(playerFile(nameOfBytes(239)), newPlayerFile);
        startProgram();
        choosePlayer("Paul");
        // Paul's load succeeded, so any later check that "Jouer" is still enabled shows the chosen
        // player was kept.
        ASSERT_TRUE(Form1->BitBtn1->Enabled());
        writeFile(playerFile("Zoe"), newPlayerFile);
        listBefore = comboLines();
        resultsBefore = resultLines();
    }
    // This also requires that no box was shown, so a caller that expects an error box must clear
    // the boxes first.
    void expectChosenPlayerKept() {
        EXPECT_EQ(state::playerName, "Paul");
        EXPECT_EQ(state::currentLevel, 4);
        EXPECT_EQ(resultLines(), resultsBefore);
        EXPECT_TRUE(Form1->BitBtn1->Enabled());
        EXPECT_TRUE(boxes.empty());
    }
    std::vector<std::string> listBefore;
    std::vector<std::string> resultsBefore;
};

struct NameCase {
    const char* label;
    std::string name;
};
void PrintTo(const NameCase& c, std::ostream* out) { *out << c.label; }
// Serves as the test-name generator for both suites built on NameCase.
std::string labelOf(const ::testing::TestParamInfo<NameCase>& info) { return info.param.label; }

class RefusedNameTest : public RegistrationTest, public ::testing::WithParamInterface<NameCase> {};

// A refused name touches neither the disk nor the box, keeps Paul as the box's text, and leaves
// the typed text in Edit2 for the user to correct.
TEST_P(RefusedNameTest, ChangesNothing) {
    startWithPaulChosen();
    const auto before = playersTree();

    registerPlayer(GetParam().name);

    EXPECT_EQ(playersTree(), before);
    EXPECT_EQ(comboLines(), listBefore);
    EXPECT_EQ(Form1->ComboBox1->Text(), "Paul");
    EXPECT_EQ(Form1->Edit2->Text(), GetParam().name);
    expectChosenPlayerKept();
}

// Refusals cover the empty text, a single blank, the edit's placeholder, a slash, "." and "..",
// and a name already taken by a file or a directory. Two blanks, however, are accepted by
// AcceptedNameTest.
INSTANTIATE_TEST_SUITE_P(Names, RefusedNameTest,
                         ::testing::Values(NameCase{"Empty", ""}, NameCase{"OneBlank", " "},
                                           NameCase{"Placeholder", "Inscrire nouveau joueur ici."},
                                           NameCase{"Slash", "a/b"}, NameCase{"Dot", "."},
                                           NameCase{"DotDot", ".."}, NameCase{"ExistingFile", "Paul"},
                                           NameCase{"ExistingDirectory", "Sub"}),
                         labelOf);

// Names the program cannot use, though they name a file: refused with the reason, nothing changed.
struct UnusableNameCase {
    const char* label;
    std::string name;
    const char* reason;
};
void PrintTo(const UnusableNameCase& c, std::ostream* out) { *out << c.label; }

class UnusableNameTest : public RegistrationTest, public ::testing::WithParamInterface<UnusableNameCase> {};

TEST_P(UnusableNameTest, IsRefusedWithItsReason) {
    const UnusableNameCase& c = GetParam();
    startWithPaulChosen();
    const auto before = playersTree();

    registerPlayer(c.name);

    // Unlike the plain refusals, these names show exactly one error box whose text is the fixed
    // prefix, the full path, the reason and a closing period.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].kind, driver::BoxKind::Error);
    EXPECT_EQ(boxes[0].text, "impossible d'inscrire " + playerFile(c.name) + " : " + c.reason + ".");
    // The boxes are cleared so that expectChosenPlayerKept, which wants none, checks only the
    // rest.
    boxes.clear();
    EXPECT_EQ(playersTree(), before);
    EXPECT_EQ(comboLines(), listBefore);
    EXPECT_EQ(Form1->Edit2->Text(), c.name);
    expectChosenPlayerKept();
}

// The reasons are a name longer than 239 bytes and ".tivolane", the save's scratch folder, which a
// player named so could otherwise use.
INSTANTIATE_TEST_SUITE_P(
    Names, UnusableNameTest,
    ::testing::Values(UnusableNameCase{"Bytes240", nameOfBytes(240),
                                       "le nom dépasse 239 octets, plus que le programme ne sait lire"},
                      UnusableNameCase{"ScratchFolder", ".tivolane",
                                       "ce nom est celui du dossier de travail du programme"}),
    [](const auto& info) { return std::string(info.param.label); });

class AcceptedNameTest : public RegistrationTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(AcceptedNameTest, CreatesTheFileAndFillsTheBoxAgain) {
    const std::string& name = GetParam().name;
    startWithPaulChosen();

    registerPlayer(name);

    EXPECT_EQ(readFile(playerFile(name)), newPlayerFile);
    // 30 bytes on the disk: "é" in UTF-8, one "\n" a line, nothing more.
    EXPECT_EQ(fs::file_size(playerFile(name)), 30u);
    // The refill reads the directory again, so the expected list gains Zoe as well as the new
    // name. Both lists are sorted because the order is checked elsewhere.
    std::vector<std::string> expected = listBefore;
    expected.push_back(name);
    expected.push_back("Zoe");
    std::vector<std::string> listed = comboLines();
    std::sort(expected.begin(), expected.end());
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, expected);
    // The box's text returns to its prompt, yet the chosen player stays Paul.
    EXPECT_EQ(Form1->ComboBox1->Text(), "Qui joue ?");
    expectChosenPlayerKept();

    // Pressing again with the same text: the file now exists and is not touched.
    writeFile(playerFile(name), "changed since");
    registerPlayer(name);
    EXPECT_EQ(readFile(playerFile(name)), "changed since");
    EXPECT_TRUE(boxes.empty());

    // The listed name is the file's name: choosing it loads the file.
    writeFile(playerFile(name), newPlayerFile);
    choosePlayer(name);
    EXPECT_EQ(state::playerName, name);
    EXPECT_EQ(resultLines(), (std::vector<std::string>{"Ton niveau", "1", "Tes résultats :"}));
    EXPECT_EQ(state::currentLevel, 1);
}

INSTANTIATE_TEST_SUITE_P(Names, AcceptedNameTest,
                         ::testing::Values(NameCase{"Plain", "Lea"}, NameCase{"Accented", "Élodie"},
                                           NameCase{"TwoBlanks", "  "}, NameCase{"EdgeBlanks", " Lea "}),
                         labelOf);

// Two names differ only in the case of their first letter, and "Dossier" is a directory. Exactly
// four entries are expected, the four files, so the directory is left out.
TEST_F(PlayersTest, ListsEveryFileInCaselessOrderAndNoDirectory) {
    fs::create_directories(state::playersDir + "Dossier");
    for (const char* name : {"Marc", "alice", "Bob", ".cache"}) writeFile(playerFile(name), newPlayerFile);
    startProgram();

    std::vector<std::string> listed = comboLines();
    EXPECT_EQ(listed.size(), 4u);
    EXPECT_NE(std::find(listed.begin(), listed.end(), ".cache"), listed.end());
    // Where a leading dot falls is the collation's choice; the names around it are in order.
    listed.erase(std::remove(listed.begin(), listed.end(), ".cache"), listed.end());
    EXPECT_EQ(listed, (std::vector<std::string>{"alice", "Bob", "Marc"}));
    EXPECT_EQ(Form1->ComboBox1->Text(), "Qui joue ?");
    // Before any choice the player name is the text "null".
    EXPECT_EQ(state::playerName, "null");
}

// With nothing in the working directory, the start creates the players directory and the box lists
// nothing.
TEST_F(PlayersTest, CreatesAMissingPlayersDirectoryAtStart) {
    startProgram();

    EXPECT_TRUE(fs::is_directory("./Eleves/VOSKG1"));
    EXPECT_TRUE(comboLines().empty());
    EXPECT_EQ(Form1->ComboBox1->Text(), "Qui joue ?");
}

TEST_F(PlayersTest, RegistrationWithoutThePlayersDirectoryShowsTheErrorAndCreatesNothing) {
    fs::create_directories(state::playersDir);
    writeFile(playerFile("Paul"), newPlayerFile);
    startProgram();
    // The directory goes away after the start, so the box still holds the Paul it listed then.
    fs::remove_all("./Eleves");

    registerPlayer("Lea");

    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].kind, driver::BoxKind::Error);
    EXPECT_NE(boxes[0].text.find(playerFile("Lea")), std::string::npos) << boxes[0].text;
    // Registering neither recreates the directory nor refills the box, and it keeps the typed name
    // in Edit2.
    EXPECT_FALSE(exists("./Eleves"));
    EXPECT_EQ(comboLines(), std::vector<std::string>{"Paul"});
    EXPECT_EQ(Form1->Edit2->Text(), "Lea");
}
}  // namespace
