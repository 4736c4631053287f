// A level command whose save of the round being left does not write: when the save fails (a full disk,
// a directory in the file's place) the level stays and no round is set up, so that the same command
// once the cause is gone moves the level by one; when the save is refused (a file that could not be
// read) the round counts as settled, and the command goes on at once, the refusal still shown.
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstring>
#include <filesystem>

#include "session_steps.h"
#include "state.h"

namespace fs = std::filesystem;

namespace {
enum class Cause { DiskFull, DirectoryInItsPlace };

struct FailedSaveCase {
    const char* label;
    Cause cause;
    TMenuItem* TForm1::*command;
    int moved;  // the level once the command has gone through
};
void PrintTo(const FailedSaveCase& c, std::ostream* out) { *out << c.label; }

class LevelCommandSaveTest : public SessionTest, public ::testing::WithParamInterface<FailedSaveCase> {
protected:
    void TearDown() override {
        if (mounted_) unmountPlayersDirectory(workDir);
        SessionTest::TearDown();
    }

    // A tiny file system on the players directory; false when the test may not mount one.
    bool mountTinyPlayersDirectory() {
        fs::create_directories(state::playersDir);
        mounted_ = ::mountTinyPlayersDirectory(workDir) == 0;
        return mounted_;
    }

    static void breakSaving(Cause cause) {
        if (cause == Cause::DiskFull) {
            fillPlayersDirectory();
            return;
        }
        fs::remove(playerFile("Paul"));
        fs::create_directory(playerFile("Paul"));
    }

    static void repair(Cause cause) {
        if (cause == Cause::DiskFull) fs::remove(state::playersDir + ".filler");
        else fs::remove(playerFile("Paul"));
    }

    static int reasonOf(Cause cause) { return cause == Cause::DiskFull ? ENOSPC : EISDIR; }

private:
    bool mounted_ = false;
};

const std::string registeredAtFive = "Ton niveau\n5\nTes résultats :\n";
const std::string lineOfTheRound = "Niveau 5 - nombres 13 à 37 : 12 points.";
}  // namespace

TEST_P(LevelCommandSaveTest, AFailedSaveLeavesTheLevelAndTheSameCommandThenMovesItOnce) {
    const FailedSaveCase& c = GetParam();
    if (c.cause == Cause::DiskFull && !mountTinyPlayersDirectory())
        GTEST_SKIP() << "mounting a tmpfs needs the right to mount (root)";
    startRound("Paul", 5);
    scoreUpTo(12);
    breakSaving(c.cause);

    activate(Form1->*c.command);

    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].kind, driver::BoxKind::Error);
    EXPECT_EQ(boxes[0].text, "impossible d'enregistrer " + playerFile("Paul") + " : " +
                                 systemReason(reasonOf(c.cause)) + ".");
    EXPECT_EQ(state::currentLevel, 5);
    EXPECT_EQ(state::score, 12);
    EXPECT_EQ(state::resultSaved, 0);
    EXPECT_FALSE(Form1->commence->Visible());
    EXPECT_TRUE(Form1->Timer2->Running());

    repair(c.cause);
    if (c.cause == Cause::DirectoryInItsPlace) writeFile(playerFile("Paul"), registeredAtFive);
    activate(Form1->*c.command);

    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(state::currentLevel, c.moved);
    EXPECT_EQ(readFile(playerFile("Paul")), savedFileText(c.moved, {lineOfTheRound}));
    EXPECT_TRUE(Form1->commence->Visible());
    EXPECT_EQ(state::score, 0);
    EXPECT_EQ(state::resultSaved, 0);
    EXPECT_EQ(Form1->Caption(), windowCaption("Paul", c.moved));
}

INSTANTIATE_TEST_SUITE_P(
    Causes, LevelCommandSaveTest,
    ::testing::Values(
        FailedSaveCase{"SuivantOnAFullDisk", Cause::DiskFull, &TForm1::MenuItem7, 6},
        FailedSaveCase{"PrecedentOnAFullDisk", Cause::DiskFull, &TForm1::MenuItem6, 4},
        FailedSaveCase{"SuivantOverADirectory", Cause::DirectoryInItsPlace, &TForm1::MenuItem7, 6},
        FailedSaveCase{"PrecedentOverADirectory", Cause::DirectoryInItsPlace, &TForm1::MenuItem6, 4}),
    [](const auto& info) { return std::string(info.param.label); });

struct RefusedCase {
    const char* label;
    TMenuItem* TForm1::*command;
    int moved;
    int movedTwice;
};
void PrintTo(const RefusedCase& c, std::ostream* out) { *out << c.label; }

class LevelCommandRefusalTest : public SessionTest, public ::testing::WithParamInterface<RefusedCase> {};

// Paul's file cannot be read: the round is played from Ref's level, and its save is refused.
TEST_P(LevelCommandRefusalTest, ARefusedSaveSettlesTheRoundAndTheCommandGoesOnAtOnce) {
    const RefusedCase& c = GetParam();
    const std::string unreadable = "Ton niveau\nabc\nTes résultats :\nNiveau 1 - nombres 1 à 17 : 4 points.";
    writeRegisteredPlayer("Ref", 5);
    writeFile(playerFile("Paul"), unreadable);
    startProgram();
    choosePlayer("Ref");
    choosePlayer("Paul");
    ASSERT_EQ(boxes.size(), 1u);  // the failed load
    clickJouer();
    click(Form1->commence);
    scoreUpTo(12);

    activate(Form1->*c.command);

    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].kind, driver::BoxKind::Error);
    EXPECT_NE(boxes[1].text.find("pas enregistré"), std::string::npos) << boxes[1].text;
    EXPECT_EQ(state::currentLevel, c.moved);
    EXPECT_TRUE(Form1->commence->Visible());
    EXPECT_FALSE(Form1->Timer2->Running());
    EXPECT_EQ(state::score, 0);
    EXPECT_EQ(state::resultSaved, 0);
    EXPECT_EQ(readFile(playerFile("Paul")), unreadable);

    // The next command moves the level by one more, with no box: nothing was scored since.
    activate(Form1->*c.command);
    EXPECT_EQ(boxes.size(), 2u);
    EXPECT_EQ(state::currentLevel, c.movedTwice);
    EXPECT_EQ(readFile(playerFile("Paul")), unreadable);
}

INSTANTIATE_TEST_SUITE_P(Commands, LevelCommandRefusalTest,
                         ::testing::Values(RefusedCase{"Suivant", &TForm1::MenuItem7, 6, 7},
                                           RefusedCase{"Precedent", &TForm1::MenuItem6, 4, 3}),
                         [](const auto& info) { return std::string(info.param.label); });
