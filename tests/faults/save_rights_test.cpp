// A save, run as an ordinary user, keeps what the players folder's rights and links mean: a file the
// user may not write stays as it is, a writable one is saved whatever the folder takes, its owner and
// its links are kept, and nothing is written outside the players folder.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

#include "faults_support.h"
#include "state.h"

namespace fs = std::filesystem;

namespace {
struct stat statOf(const std::string& path) {
    struct stat st {};
    lstat(path.c_str(), &st);
    return st;
}

struct RightsCase {
    const char* label;
    // Prepares Paul's registered file (the players folder and the file belong to the ordinary user).
    std::function<void()> prepare;
    bool saved;  // the round's line reaches Paul's file
    int reason;  // else: the error number whose reason the error box gives
    // Checked after the save, as root.
    std::function<void()> check;
};
void PrintTo(const RightsCase& c, std::ostream* out) { *out << c.label; }

class SaveRightsTest : public FaultTest, public ::testing::WithParamInterface<RightsCase> {};

TEST_P(SaveRightsTest, KeepsWhatTheRightsMean) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root, to act as an ordinary user and as another";
    const RightsCase& c = GetParam();
    writeRegisteredPlayer("Paul", 1);
    giveToOrdinaryUser("./Eleves");
    giveToOrdinaryUser(state::playersDir);
    giveToOrdinaryUser(playerFile("Paul"));
    fs::create_directories("outside");
    c.prepare();
    const std::string before = readFile(playerFile("Paul"));
    startProgram();
    {
        AsOrdinaryUser user;
        playWithPoints("Paul", 7);
        saveRound();
    }
    if (c.saved) {
        EXPECT_TRUE(boxes.empty()) << boxes.front().text;
        EXPECT_EQ(readFile(playerFile("Paul")), savedOnce());
    } else {
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text,
                  "impossible d'enregistrer " + playerFile("Paul") + " : " + systemReason(c.reason) + ".");
        EXPECT_EQ(readFile(playerFile("Paul")), before);
    }
    EXPECT_TRUE(fs::is_empty("outside"));
    EXPECT_FALSE(exists(state::playersDir + ".tivolane") && !fs::is_symlink(state::playersDir + ".tivolane"));
    if (c.check) c.check();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SaveRightsTest,
    ::testing::Values(
        RightsCase{"ReadOnlyFile", [] { chmod(playerFile("Paul").c_str(), 0444); }, false, EACCES,
                   [] { EXPECT_EQ(statOf(playerFile("Paul")).st_mode & 0777, 0444u); }},
        RightsCase{"FolderThatTakesNoNewFile", [] { chmod(state::playersDir.c_str(), 0555); }, true, 0,
                   [] { chmod(state::playersDir.c_str(), 0755); }},
        RightsCase{"FileOfAnotherUser",
                   [] {
                       ASSERT_EQ(chown(playerFile("Paul").c_str(), 0, 0), 0);
                       chmod(playerFile("Paul").c_str(), 0666);
                   },
                   true, 0,
                   [] {
                       EXPECT_EQ(statOf(playerFile("Paul")).st_uid, 0u);
                       EXPECT_EQ(statOf(playerFile("Paul")).st_gid, 0u);
                       EXPECT_EQ(statOf(playerFile("Paul")).st_mode & 07777, 0666u);
                   }},
        RightsCase{"FolderOfAnotherUserAndFileWithSetuidBit",
                   [] {
                       chmod(playerFile("Paul").c_str(), 04640);
                       ASSERT_EQ(chown(state::playersDir.c_str(), 0, 0), 0);
                       chmod(state::playersDir.c_str(), 0755);
                   },
                   true, 0, [] { EXPECT_EQ(statOf(playerFile("Paul")).st_mode & 07777, 0640u); }},
        RightsCase{"HardLink", [] { ASSERT_EQ(link(playerFile("Paul").c_str(), "outside-link"), 0); }, true,
                   0,
                   [] {
                       EXPECT_EQ(bytesOfFile("outside-link"), savedOnce());
                       EXPECT_EQ(statOf("outside-link").st_ino, statOf(playerFile("Paul")).st_ino);
                   }},
        RightsCase{"SaveFolderIsALink",
                   [] { fs::create_directory_symlink("../../outside", state::playersDir + ".tivolane"); },
                   true, 0, [] { EXPECT_TRUE(fs::is_symlink(state::playersDir + ".tivolane")); }},
        RightsCase{"LinkToAReadOnlyFileOutside",
                   [] {
                       fs::remove(playerFile("Paul"));
                       std::ofstream("theirs") << registeredFile(1);
                       chmod("theirs", 0444);
                       fs::create_symlink("../../theirs", playerFile("Paul"));
                   },
                   false, EACCES, [] { EXPECT_EQ(bytesOfFile("theirs"), registeredFile(1)); }}),
    [](const auto& info) { return std::string(info.param.label); });
}  // namespace
