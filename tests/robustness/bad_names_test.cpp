// Odd names typed into the player box and the name field: nothing is read or created outside the
// players directory, a name the program takes is a file of that name in it, and the program goes on.
#include <filesystem>

#include "program_fixture.h"
#include "state.h"

namespace fs = std::filesystem;

namespace {
// A file in player-file form where a path that escapes the players directory would find it.
const std::string decoy = "Niveau atteint :\n9\nTes résultats :\nNiveau 9 - nombres 23 à 52 : 30 points.";

struct OddName {
    const char* label;
    std::string name;
    bool takenAsFileName;  // registered and loaded as a player of that name
    // Refused by the registration with a message: a name that names a file, too long for the program.
    bool refusedAloud = false;
};
void PrintTo(const OddName& c, std::ostream* out) { *out << c.label; }

class OddNameTest : public ProgramTest, public ::testing::WithParamInterface<OddName> {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        fs::create_directories(state::playersDir);
        writeFile("./decoy", decoy);
        writeFile("./Eleves/decoy", decoy);
        // The first 239 bytes of the long names: what a path cut to 255 bytes would name.
        writeFile(playerFile(nameOfBytes(239)), decoy);
    }
    // Nothing was read: no player loaded, nothing shown, no message.
    void expectNothingLoaded() {
        EXPECT_TRUE(resultLines().empty());
        EXPECT_FALSE(Form1->BitBtn1->Enabled());
        EXPECT_EQ(state::currentLevel, 1);
        EXPECT_EQ(Form1->Caption(), "Tivolane.");
        EXPECT_TRUE(boxes.empty()) << boxes.front().text;
    }
};

TEST_P(OddNameTest, ReadsAndCreatesNothingOutsideThePlayersDirectory) {
    const OddName& c = GetParam();
    startProgram();
    const auto before = fileTree(".");

    choosePlayer(c.name);
    EXPECT_EQ(state::playerName, c.name);
    expectNothingLoaded();
    EXPECT_EQ(fileTree("."), before);

    registerPlayer(c.name);
    EXPECT_EQ(Form1->Edit2->Text(), c.name);
    auto expected = before;
    if (c.takenAsFileName) expected[playerFile(c.name)] = registeredFile(1);
    EXPECT_EQ(fileTree("."), expected);
    if (c.refusedAloud) {
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text.rfind("impossible d'inscrire " + playerFile(c.name) + " : ", 0), 0u)
            << boxes[0].text;
        boxes.clear();
    }
    EXPECT_TRUE(boxes.empty()) << boxes.front().text;

    choosePlayer(c.name);
    if (c.takenAsFileName) {
        EXPECT_EQ(resultLines(), (std::vector<std::string>{"Ton niveau", "1", "Tes résultats :"}));
        EXPECT_TRUE(Form1->BitBtn1->Enabled());
    } else {
        expectNothingLoaded();
    }

    // The program goes on: a new player registers, plays and is saved.
    registerPlayer("Paul");
    choosePlayer("Paul");
    ASSERT_TRUE(Form1->BitBtn1->Enabled());
    click(Form1->BitBtn1);
    state::score = 6;
    activate(Form1->MenuItem1);  // "Changer de joueur" saves the round
    EXPECT_EQ(readFile(playerFile("Paul")),
              "Niveau atteint :\n1\nTes résultats :\nNiveau 1 - nombres 1 à 17 : 6 points.");
    EXPECT_TRUE(boxes.empty()) << boxes.front().text;
    EXPECT_EQ(readFile("./decoy"), decoy);
    EXPECT_EQ(readFile("./Eleves/decoy"), decoy);
}

INSTANTIATE_TEST_SUITE_P(
    Names, OddNameTest,
    ::testing::Values(OddName{"Slash", "/", false}, OddName{"Dot", ".", false},
                      OddName{"DotDot", "..", false}, OddName{"UpOne", "../decoy", false},
                      OddName{"UpTwo", "../../decoy", false}, OddName{"Absolute", "/etc/passwd", false},
                      OddName{"Bytes240", nameOfBytes(240), false, true},
                      OddName{"Bytes300", nameOfBytes(300), false, true}, OddName{"Tab", "a\tb", true},
                      OddName{"ControlByte",
                              "a\x01"
                              "b",
                              true},
                      OddName{"LineFeed", "\n", true}, OddName{"CarriageReturn", "a\rb", true}),
    [](const auto& info) { return std::string(info.param.label); });
}  // namespace
