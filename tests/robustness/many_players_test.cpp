// Ten thousand players: the player box lists every name, sorted with case ignored, in its drop-down list
// too; a line chosen far down that list loads its player, a name that is not valid UTF-8 included; and a
// registration puts the new name at its place.
#include <algorithm>
#include <filesystem>

#include "program_fixture.h"
#include "state.h"

namespace fs = std::filesystem;

namespace {
// "eleve 00042" in one of three cases; the number orders the names whatever the case.
std::string pupil(int number) {
    static const char* const cases[] = {"eleve", "Eleve", "ELEVE"};
    char name[32];
    std::snprintf(name, sizeof name, "%s %05d", cases[number % 3], number);
    return name;
}

std::vector<std::string> without(std::vector<std::string> lines, const std::string& line) {
    lines.erase(std::remove(lines.begin(), lines.end(), line), lines.end());
    return lines;
}
}  // namespace

TEST_F(ProgramTest, TenThousandPlayersAreAllListedSortedAndAChosenLineLoadsItsPlayer) {
    constexpr int count = 10000;
    const std::string latin1 = "caf\xe9";
    fs::create_directories(state::playersDir);
    // Written in an order that is not the sorted one.
    for (int i = 0; i < count; ++i) {
        const int number = (i * 7919) % count;
        writeFile(playerFile(pupil(number)), registeredFile(1 + number % 16));
    }
    writeFile(playerFile(latin1), registeredFile(9));
    startProgram();

    std::vector<std::string> sorted;
    for (int number = 0; number < count; ++number) sorted.push_back(pupil(number));
    const auto listed = comboLines();
    ASSERT_EQ(listed.size(), count + 1u);
    EXPECT_EQ(without(listed, latin1), sorted);
    EXPECT_EQ(shownComboLines().size(), count + 1u);
    EXPECT_EQ(without(shownComboLines(), "caf\xef\xbf\xbd"), sorted);

    chooseFromList(pupil(7777));
    EXPECT_EQ(Form1->ComboBox1->Text(), pupil(7777));
    EXPECT_EQ(state::playerName, pupil(7777));
    EXPECT_EQ(state::currentLevel, 1 + 7777 % 16);
    EXPECT_TRUE(Form1->BitBtn1->Enabled());

    chooseFromList(latin1);
    EXPECT_EQ(Form1->ComboBox1->Text(), latin1);
    EXPECT_EQ(state::playerName, latin1);
    EXPECT_EQ(state::currentLevel, 9);
    EXPECT_TRUE(boxes.empty()) << boxes.front().text;

    registerPlayer("eleve 05000 bis");
    const auto after = without(comboLines(), latin1);
    ASSERT_EQ(after.size(), count + 1u);
    EXPECT_EQ(after[5000], pupil(5000));
    EXPECT_EQ(after[5001], "eleve 05000 bis");
    EXPECT_EQ(after[5002], pupil(5001));
    EXPECT_EQ(shownComboLines().size(), count + 2u);
    EXPECT_EQ(Form1->ComboBox1->Text(), "Qui joue ?");
}
