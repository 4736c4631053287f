// Whole-file writes: the new content in full or the old one, the file's mode and links kept, nothing
// written through a link, and creation that never replaces an entry.
#include <sys/stat.h>
#include <unistd.h>

#include <system_error>

#include "runtime/dirs.h"
#include "runtime/wholefile.h"
#include "test_support.h"

namespace fs = std::filesystem;

namespace {
// One scratch folder name for every call. The tests look for it inside the target directory, as
// ./d/.aside.
const ScratchFolder scratch{".aside"};

// lstat examines a link itself, not its target. The zeroed struct leaves every field zero when the
// path is missing.
struct stat statOf(const std::string& path) {
    struct stat st {};
    lstat(path.c_str(), &st);
    return st;
}
}  // namespace

class WholeFileTest : public TempDirTest {
protected:
    // Each test writes into ./d, made fresh inside the per-test directory.
    void SetUp() override {
        TempDirTest::SetUp();
        ASSERT_TRUE(fs::create_directory("./d"));
    }
};

TEST_F(WholeFileTest, ReplacesTheContentKeepingOnlyThePermissionBitsAndLeavesNoScratchFolder) {
    writeBytes("./d/Paul", "old");
    // 06754 adds set-user-ID and set-group-ID to 0754. The check below shows that only 0754
    // survives.
    chmod("./d/Paul", 06754);
    ReplaceWholeFile("./d/", "Paul", "new\ncontent", scratch);
    EXPECT_EQ(readBytes("./d/Paul"), "new\ncontent");
    EXPECT_EQ(statOf("./d/Paul").st_mode & 07777, 0754u);
    // The scratch folder is removed once the save is done.
    EXPECT_FALSE(PathExists("./d/.aside"));
}

TEST_F(WholeFileTest, RewritesAHardLinkedFileInPlaceSoBothNamesShowTheNewContent) {
    writeBytes("./d/Paul", "old");
    ASSERT_EQ(link("./d/Paul", "./copy"), 0);
    const ino_t inode = statOf("./d/Paul").st_ino;
    ReplaceWholeFile("./d/", "Paul", "a longer new content", scratch);
    EXPECT_EQ(readBytes("./copy"), "a longer new content");
    // The inode is unchanged and the other name sees the new text, so the content is rewritten in
    // the existing file rather than a new file being renamed over it.
    EXPECT_EQ(statOf("./d/Paul").st_ino, inode);
}

TEST_F(WholeFileTest, ReplacesALinkWithAFileAndLeavesWhatItPointedToAlone) {
    writeBytes("./elsewhere", "theirs");
    // The link target is relative to ./d, so it names ./elsewhere.
    fs::create_symlink("../elsewhere", "./d/Paul");
    ReplaceWholeFile("./d/", "Paul", "mine", scratch);
    // The link itself is replaced by a regular file.
    EXPECT_FALSE(fs::is_symlink("./d/Paul"));
    EXPECT_EQ(readBytes("./d/Paul"), "mine");
    EXPECT_EQ(readBytes("./elsewhere"), "theirs");
}

TEST_F(WholeFileTest, NeverWritesThroughAScratchFolderThatIsALink) {
    ASSERT_TRUE(fs::create_directory("./outside"));
    // The scratch folder's name is taken by a link to a directory outside ./d.
    fs::create_symlink("../outside", "./d/.aside");
    writeBytes("./d/Paul", "old");
    ReplaceWholeFile("./d/", "Paul", "new", scratch);
    ReplaceWholeFile("./d/", "Anne", "hers", scratch);
    EXPECT_EQ(readBytes("./d/Paul"), "new");
    EXPECT_EQ(readBytes("./d/Anne"), "hers");
    // Neither the replacement nor the creation put anything in the linked directory, and the link
    // is left as it was.
    EXPECT_TRUE(fs::is_empty("./outside"));
    EXPECT_TRUE(fs::is_symlink("./d/.aside"));
}

TEST_F(WholeFileTest, SavesAFileNamedLikeTheScratchFolderInPlace) {
    writeBytes("./d/.aside", "old");
    // A regular file with the scratch folder's name is the target itself, and it is saved in
    // place.
    ReplaceWholeFile("./d/", ".aside", "new", scratch);
    EXPECT_EQ(readBytes("./d/.aside"), "new");
}

TEST_F(WholeFileTest, FailuresNameTheFileAndTheReason) {
    ASSERT_TRUE(fs::create_directory("./d/Sub"));
    const EInOutError isDir = expectError<EInOutError>([] { ReplaceWholeFile("./d/", "Sub", "x", scratch); });
    EXPECT_EQ(isDir.errorCode(), EISDIR);
    // The message names the full path and ends with the system's reason.
    EXPECT_EQ(std::string(isDir.what()), "cannot write ./d/Sub: " + reason(EISDIR));
    const EInOutError missing =
        expectError<EInOutError>([] { ReplaceWholeFile("./gone/", "Paul", "x", scratch); });
    EXPECT_EQ(missing.errorCode(), ENOENT);
}

TEST_F(WholeFileTest, CreatesOnceAndNeverEmptiesAnExistingEntry) {
    // With umask 022, the new file comes out 0644.
    const mode_t mask = umask(022);
    EXPECT_TRUE(CreateWholeFile("./d/", "Zoe", "Ton niveau\n", scratch));
    umask(mask);
    EXPECT_EQ(readBytes("./d/Zoe"), "Ton niveau\n");
    EXPECT_EQ(statOf("./d/Zoe").st_mode & 07777, 0644u);
    writeBytes("./d/Zoe", "her results");
    // A second creation returns false and leaves the existing content alone.
    EXPECT_FALSE(CreateWholeFile("./d/", "Zoe", "Ton niveau\n", scratch));
    EXPECT_EQ(readBytes("./d/Zoe"), "her results");
    fs::create_symlink("nowhere", "./d/Link");
    // A dangling link counts as an existing entry, so creation returns false. Its target, relative
    // to ./d, is not created.
    EXPECT_FALSE(CreateWholeFile("./d/", "Link", "x", scratch));
    EXPECT_FALSE(PathExists("./d/nowhere"));
    // ./d still holds entries, so its iterator does not equal the end iterator.
    EXPECT_EQ(fs::directory_iterator("./d/") == fs::directory_iterator(), false);
    EXPECT_FALSE(PathExists("./d/.aside"));
}
