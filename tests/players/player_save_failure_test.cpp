// A save that fails leaves the old player file whole, shows an error naming the file, and leaves the
// round unsaved, so that the next save point writes once the cause is gone.
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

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
    const char* reason;  // what the error box says of the cause
};
void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.label; }

bool chattr(const std::string& flag, const std::string& path) {
    return std::system(("chattr " + flag + " '" + path + "' 2>/dev/null").c_str()) == 0;
}

class SaveFailureTest : public PlayersTest, public ::testing::WithParamInterface<FailureCase> {
protected:
    std::string mountPoint() const { return workDir + "/Eleves/VOSKG1"; }

    // A tiny file system on the players directory; false when this machine does not allow mounting.
    bool mountTinyPlayersDirectory() {
        if (::mount("tmpfs", mountPoint().c_str(), "tmpfs", 0, "size=64k") != 0) return false;
        cleanups.push_back([dir = mountPoint()] { ::umount2(dir.c_str(), MNT_DETACH); });
        return true;
    }

    // Takes every free byte of the players directory's file system.
    void fillPlayersDirectory() {
        int fd = ::open((state::playersDir + ".filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0);
        const std::string block(4096, 'x');
        while (::write(fd, block.data(), block.size()) > 0) {
        }
        ::close(fd);
    }

    // Breaks the save of Paul's file after it was loaded; false when this machine does not allow it.
    bool breakSaving(Cause cause) {
        switch (cause) {
            case Cause::DirectoryInItsPlace:
                fs::remove(playerFile("Paul"));
                fs::create_directory(playerFile("Paul"));
                return true;
            case Cause::PlayersDirectoryRemoved:
                fs::remove_all(state::playersDir);
                return true;
            case Cause::PlayersDirectoryImmutable:
            case Cause::FileImmutable: {
                const std::string path =
                    cause == Cause::FileImmutable ? playerFile("Paul") : state::playersDir;
                if (!chattr("+i", path)) return false;
                cleanups.push_back([path] { chattr("-i", path); });
                return true;
            }
            case Cause::DiskFull:
                fillPlayersDirectory();
                return true;
        }
        return false;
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
                chattr("-i", state::playersDir);
                break;
            case Cause::FileImmutable:
                chattr("-i", playerFile("Paul"));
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
    if (c.cause == Cause::DiskFull && !mountTinyPlayersDirectory())
        GTEST_SKIP() << "this machine does not allow mounting a tmpfs";
    writeFile(playerFile("Paul"), oldBytes);
    startProgram();
    choosePlayer("Paul");
    clickJouer();
    if (!breakSaving(c.cause)) GTEST_SKIP() << "this machine does not allow chattr +i";
    const auto before = playersTree();

    endRound(7);

    EXPECT_EQ(playersTree(), before);
    EXPECT_EQ(state::resultSaved, 0);
    ASSERT_EQ(boxes.size(), 2u);  // the end of the round, then the error
    EXPECT_EQ(boxes[1].kind, driver::BoxKind::Error);
    const std::string& text = boxes[1].text;
    EXPECT_NE(text.find(playerFile("Paul")), std::string::npos) << text;
    EXPECT_NE(text.find(c.reason), std::string::npos) << text;
    EXPECT_EQ(text.find(".tivolane"), std::string::npos) << text;

    repair(c.cause);
    activate(Form1->MenuItem4);  // "Quitter"

    EXPECT_EQ(boxes.size(), 2u);
    EXPECT_EQ(readFile(playerFile("Paul")), savedBytes);
    EXPECT_EQ(state::resultSaved, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Causes, SaveFailureTest,
    ::testing::Values(FailureCase{"DirectoryInItsPlace", Cause::DirectoryInItsPlace, "Is a directory"},
                      FailureCase{"PlayersDirectoryRemoved", Cause::PlayersDirectoryRemoved,
                                  "No such file or directory"},
                      FailureCase{"FileImmutable", Cause::FileImmutable, "Operation not permitted"},
                      FailureCase{"DiskFull", Cause::DiskFull, "No space left on device"}),
    [](const auto& info) { return std::string(info.param.label); });

// A folder that takes no new file still lets a writable player file be saved: it is rewritten in place.
TEST_F(SaveFailureTest, AnImmutablePlayersDirectoryStillSavesAWritableFileInPlace) {
    fs::create_directories(state::playersDir);
    writeFile(playerFile("Paul"), oldBytes);
    startProgram();
    choosePlayer("Paul");
    clickJouer();
    if (!breakSaving(Cause::PlayersDirectoryImmutable))
        GTEST_SKIP() << "this machine does not allow chattr +i";

    endRound(7);

    EXPECT_EQ(playersTree(), (std::map<std::string, std::string>{{"./Eleves/VOSKG1", "<dir>"},
                                                                 {playerFile("Paul"), savedBytes}}));
    EXPECT_EQ(boxes.size(), 1u);  // the end of the round only
    EXPECT_EQ(state::resultSaved, 1);
}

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
