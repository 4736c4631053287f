// A save, run as an ordinary user, keeps what the players folder's rights and links mean: a file the
// user may not write stays as it is, a writable one is saved whatever the folder takes, its owner and
// its links are kept, and nothing is written outside the players folder. Run as root, the save acts as
// the user nobody (root ignores permissions); run as an ordinary user, as that user, and only the cases
// that give a file to another user (root) need root.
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
    bool anotherUser;  // the case gives a file or the folder to root, which only root can
    bool saved;        // the round's line reaches Paul's file
    int error;         // else: the errno whose reason the error box gives
    // Checked after the save, as the test's own user.
    std::function<void()> check;
};
void PrintTo(const RightsCase& c, std::ostream* out) { *out << c.label; }

class SaveRightsTest : public FaultTest, public ::testing::WithParamInterface<RightsCase> {};

TEST_P(SaveRightsTest, KeepsWhatTheRightsMean) {
    const RightsCase& c = GetParam();
    if (c.anotherUser && geteuid() != 0)
        GTEST_SKIP() << "needs root: a file of another user (root) is made with chown, which only root can";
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
                  "impossible d'enregistrer " + playerFile("Paul") + " : " + systemReason(c.error) + ".");
        EXPECT_EQ(readFile(playerFile("Paul")), before);
    }
    EXPECT_TRUE(fs::is_empty("outside"));
    EXPECT_FALSE(exists(state::playersDir + ".tivolane") && !fs::is_symlink(state::playersDir + ".tivolane"));
    if (c.check) c.check();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SaveRightsTest,
    ::testing::Values(
        RightsCase{"ReadOnlyFile", [] { chmod(playerFile("Paul").c_str(), 0444); }, false, false, EACCES,
                   [] { EXPECT_EQ(statOf(playerFile("Paul")).st_mode & 0777, 0444u); }},
        RightsCase{"FolderThatTakesNoNewFile", [] { chmod(state::playersDir.c_str(), 0555); }, false, true, 0,
                   [] { chmod(state::playersDir.c_str(), 0755); }},
        RightsCase{"FileOfAnotherUser",
                   [] {
                       ASSERT_EQ(chown(playerFile("Paul").c_str(), 0, 0), 0);
                       chmod(playerFile("Paul").c_str(), 0666);
                   },
                   true, true, 0,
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
                   true, true, 0, [] { EXPECT_EQ(statOf(playerFile("Paul")).st_mode & 07777, 0640u); }},
        RightsCase{"HardLink", [] { ASSERT_EQ(link(playerFile("Paul").c_str(), "outside-link"), 0); }, false,
                   true, 0,
                   [] {
                       EXPECT_EQ(bytesOfFile("outside-link"), savedOnce());
                       EXPECT_EQ(statOf("outside-link").st_ino, statOf(playerFile("Paul")).st_ino);
                   }},
        RightsCase{"SaveFolderIsALink",
                   [] { fs::create_directory_symlink("../../outside", state::playersDir + ".tivolane"); },
                   false, true, 0, [] { EXPECT_TRUE(fs::is_symlink(state::playersDir + ".tivolane")); }},
        RightsCase{"LinkToAReadOnlyFileOutside",
                   [] {
                       fs::remove(playerFile("Paul"));
                       std::ofstream("theirs") << registeredFile(1);
                       chmod("theirs", 0444);
                       fs::create_symlink("../../theirs", playerFile("Paul"));
                   },
                   false, false, EACCES, [] { EXPECT_EQ(bytesOfFile("theirs"), registeredFile(1)); }}),
    [](const auto& info) { return std::string(info.param.label); });
}  // namespace
