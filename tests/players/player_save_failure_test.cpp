// A save that fails leaves the old player file whole, shows an error naming the file, and leaves the
// round unsaved, so that the next save point writes once the cause is gone.
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "players_support.h"
#include "state.h"

namespace fs = std::filesystem;

namespace {
const std::string oldBytes = "Niveau atteint :\n1\nTes résultats :\nNiveau 1 - nombres 1 à 17 : 4 points.";
const std::string savedBytes = oldBytes + "\nNiveau 1 - nombres 1 à 17 : 7 points.";

enum class Cause {
    DirectoryInItsPlace,
    PlayersDirectoryRemoved,
    PlayersDirectoryImmutable,
    FileImmutable,
    DiskFull
};

struct FailureCase {
    const char* label;
    Cause cause;
    int error;  // the errno whose reason the error box gives
};
void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.label; }

// Why this process could not do what a test case needs, from the errno of the refusal: an ordinary user
// lacks the right, root in a container may lack the capability, or the file system lacks the feature.
std::string refusal(const std::string& what, const char* capability, int error) {
    if (error == EPERM && geteuid() != 0)
        return what + " needs root (" + capability + "); run as root to test it";
    if (error == EPERM) return what + " is refused to root here (no " + capability + ", a container?)";
    return what + " failed: " + std::generic_category().message(error);
}

// Sets or clears the immutable flag (chattr +i / -i); empty when done, else why not.
std::string setImmutable(const std::string& path, bool on) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
    int flags = 0;
    int error = fd < 0 || ::ioctl(fd, FS_IOC_GETFLAGS, &flags) != 0 ? errno : 0;
    if (!error) {
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        if (::ioctl(fd, FS_IOC_SETFLAGS, &flags) != 0) error = errno;
    }
    if (fd >= 0) ::close(fd);
    return error ? refusal("setting the immutable flag (chattr +i)", "CAP_LINUX_IMMUTABLE", error) : "";
}

class SaveFailureTest : public PlayersTest, public ::testing::WithParamInterface<FailureCase> {
protected:
    // A tiny file system on the players directory; empty when mounted, else why not.
    std::string mountTinyPlayersDirectory() {
        if (const int error = ::mountTinyPlayersDirectory(workDir))
            return refusal("mounting a tmpfs", "CAP_SYS_ADMIN", error);
        cleanups.push_back([dir = workDir] { unmountPlayersDirectory(dir); });
        return "";
    }

    // Breaks the save of Paul's file after it was loaded; empty when broken, else why it could not be.
    std::string breakSaving(Cause cause) {
        switch (cause) {
            case Cause::DirectoryInItsPlace:
                fs::remove(playerFile("Paul"));
                fs::create_directory(playerFile("Paul"));
                return "";
            case Cause::PlayersDirectoryRemoved:
                fs::remove_all(state::playersDir);
                return "";
            case Cause::PlayersDirectoryImmutable:
            case Cause::FileImmutable: {
                const std::string path =
                    cause == Cause::FileImmutable ? playerFile("Paul") : state::playersDir;
                if (std::string why = setImmutable(path, true); !why.empty()) return why;
                cleanups.push_back([path] { setImmutable(path, false); });
                return "";
            }
            case Cause::DiskFull:
                fillPlayersDirectory();
                return "";
        }
        return "unknown cause";
    }

    void repair(Cause cause) {
        switch (cause) {
            case Cause::DirectoryInItsPlace:
                fs::remove(playerFile("Paul"));
                break;
            case Cause::PlayersDirectoryRemoved:
                fs::create_directories(state::playersDir);
                break;
            case Cause::PlayersDirectoryImmutable:
                setImmutable(state::playersDir, false);
                break;
            case Cause::FileImmutable:
                setImmutable(playerFile("Paul"), false);
                break;
            case Cause::DiskFull:
                fs::remove(state::playersDir + ".filler");
                break;
        }
    }
};

TEST_P(SaveFailureTest, KeepsTheOldFileAndTriesAgainAtTheNextSavePoint) {
    const FailureCase& c = GetParam();
    fs::create_directories(state::playersDir);
    if (c.cause == Cause::DiskFull)
        if (std::string why = mountTinyPlayersDirectory(); !why.empty()) GTEST_SKIP() << why;
    writeFile(playerFile("Paul"), oldBytes);
    startProgram();
    choosePlayer("Paul");
    clickJouer();
    if (std::string why = breakSaving(c.cause); !why.empty()) GTEST_SKIP() << why;
    const auto before = playersTree();

    endRound(7);

    EXPECT_EQ(playersTree(), before);
    EXPECT_EQ(state::resultSaved, 0);
    ASSERT_EQ(boxes.size(), 2u);  // the end of the round, then the error
    EXPECT_EQ(boxes[1].kind, driver::BoxKind::Error);
    const std::string& text = boxes[1].text;
    EXPECT_NE(text.find(playerFile("Paul")), std::string::npos) << text;
    EXPECT_NE(text.find(systemReason(c.error)), std::string::npos) << text;
    EXPECT_EQ(text.find(".tivolane"), std::string::npos) << text;

    repair(c.cause);
    activate(Form1->MenuItem4);  // "Quitter"

    EXPECT_EQ(boxes.size(), 2u);
    EXPECT_EQ(readFile(playerFile("Paul")), savedBytes);
    EXPECT_EQ(state::resultSaved, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Causes, SaveFailureTest,
    ::testing::Values(FailureCase{"DirectoryInItsPlace", Cause::DirectoryInItsPlace, EISDIR},
                      FailureCase{"PlayersDirectoryRemoved", Cause::PlayersDirectoryRemoved, ENOENT},
                      FailureCase{"FileImmutable", Cause::FileImmutable, EPERM},
                      FailureCase{"DiskFull", Cause::DiskFull, ENOSPC}),
    [](const auto& info) { return std::string(info.param.label); });

// A folder that takes no new file still lets a writable player file be saved: it is rewritten in place.
TEST_F(SaveFailureTest, AnImmutablePlayersDirectoryStillSavesAWritableFileInPlace) {
    fs::create_directories(state::playersDir);
    writeFile(playerFile("Paul"), oldBytes);
    startProgram();
    choosePlayer("Paul");
    clickJouer();
    if (std::string why = breakSaving(Cause::PlayersDirectoryImmutable); !why.empty()) GTEST_SKIP() << why;

    endRound(7);

    EXPECT_EQ(playersTree(), (std::map<std::string, std::string>{{"./Eleves/VOSKG1", "<dir>"},
                                                                 {playerFile("Paul"), savedBytes}}));
    EXPECT_EQ(boxes.size(), 1u);  // the end of the round only
    EXPECT_EQ(state::resultSaved, 1);
}

// A save that would write more than the load reads is refused, said once, and the file stays as it
// was: it still loads.
struct BoundCase {
    const char* label;
    std::string bytes;  // Paul's file, which loads
    const char* reason;
};
void PrintTo(const BoundCase& c, std::ostream* out) { *out << c.label; }

// A registered file with that many result lines of that text.
std::string withResults(size_t count, const std::string& line) {
    std::string bytes = "Ton niveau\n1\nTes résultats :\n";
    for (size_t i = 0; i < count; ++i) bytes += line + "\n";
    return bytes;
}
const std::string oneResult = "Niveau 1 - nombres 1 à 17 : 4 points.";

class SaveBoundTest : public PlayersTest, public ::testing::WithParamInterface<BoundCase> {};

TEST_P(SaveBoundTest, IsRefusedOnceAndTheFileStillLoads) {
    const BoundCase& c = GetParam();
    fs::create_directories(state::playersDir);
    writeFile(playerFile("Paul"), c.bytes);
    startProgram();
    choosePlayer("Paul");
    ASSERT_TRUE(boxes.empty()) << boxes.front().text;
    clickJouer();

    endRound(7);

    ASSERT_EQ(boxes.size(), 2u);  // the end of the round, then the refusal
    EXPECT_EQ(boxes[1].kind, driver::BoxKind::Error);
    EXPECT_EQ(boxes[1].text, "impossible d'enregistrer " + playerFile("Paul") + " : " + c.reason +
                                 ", plus que le programme ne sait lire. Ce tour n'est pas enregistré.");
    EXPECT_EQ(readFile(playerFile("Paul")), c.bytes);
    EXPECT_EQ(state::resultSaved, 1);
    activate(Form1->MenuItem4);  // "Quitter": the round is settled
    EXPECT_EQ(boxes.size(), 2u);

    choosePlayer("");
    choosePlayer("Paul");
    EXPECT_EQ(boxes.size(), 2u);
    EXPECT_EQ(Form1->ListBox1->Items()->Count(), int(std::count(c.bytes.begin(), c.bytes.end(), '\n')));
}

INSTANTIATE_TEST_SUITE_P(
    Bounds, SaveBoundTest,
    ::testing::Values(
        // As many lines as fit in a megabyte: the save's longer heading and its new line do not.
        BoundCase{"Bytes", withResults(((1u << 20) - 30) / (oneResult.size() + 1), oneResult),
                  "le fichier dépasserait 1048576 octets"},
        BoundCase{"Lines", withResults(32768 - 3, "x"), "le fichier dépasserait 32768 lignes"}),
    [](const auto& info) { return std::string(info.param.label); });

// A file whose load failed is not rewritten from the empty results list: its results would be lost.
TEST_F(PlayersTest, NeverRewritesAFileWhoseLoadFailed) {
    const std::string unreadable = "Ton niveau\nabc\nTes résultats :\nNiveau 1 - nombres 1 à 17 : 4 points.";
    fs::create_directories(state::playersDir);
    writeFile(playerFile("Ref"), "Ton niveau\n5\nTes résultats :\n");
    writeFile(playerFile("Paul"), unreadable);
    startProgram();
    choosePlayer("Ref");
    choosePlayer("Paul");
    ASSERT_EQ(boxes.size(), 1u);
    clickJouer();  // still enabled by the load of Ref

    endRound(7);

    EXPECT_EQ(readFile(playerFile("Paul")), unreadable);
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[2].kind, driver::BoxKind::Error);
    EXPECT_NE(boxes[2].text.find("impossible d'enregistrer " + playerFile("Paul")), std::string::npos)
        << boxes[2].text;
    EXPECT_NE(boxes[2].text.find("pas enregistré"), std::string::npos) << boxes[2].text;
    // Said once: the round is settled, so "Quitter" ends the program at once.
    activate(Form1->MenuItem4);
    EXPECT_EQ(boxes.size(), 3u);
    EXPECT_TRUE(Application->Terminated());
    EXPECT_EQ(readFile(playerFile("Paul")), unreadable);
}
}  // namespace
