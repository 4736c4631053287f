// Files written aside before they replace another: unique names, the usual mode, clear failures.
#include <sys/stat.h>

#include "runtime/dirs.h"
#include "runtime/textfile.h"
#include "test_support.h"

using ScratchFileTest = TempDirTest;

namespace {
// Keeps the permission, set-id and sticky bits and drops the file-type bits, so results compare
// with plain octal modes.
mode_t modeOf(const std::string& path) {
    struct stat st;
    stat(path.c_str(), &st);
    return st.st_mode & 07777;
}
}  // namespace

TEST_F(ScratchFileTest, GivesNewEmptyFilesWithTheModeOfAnyNewFile) {
    ASSERT_TRUE(CreateDir("./aside"));
    EXPECT_TRUE(CreateDir("./aside"));  // there already
    // With umask 022, a file created with the usual 0666 comes out 0644, the mode checked below.
    // The old mask is put back right after the two creations.
    const mode_t mask = umask(022);
    const std::string first = CreateScratchFile("./aside/");
    const std::string second = CreateScratchFile("./aside/");
    umask(mask);
    EXPECT_NE(first, second);
    // rfind starting at 0 matches only at the beginning, so this checks that the name starts with
    // the given directory prefix.
    EXPECT_EQ(first.rfind("./aside/", 0), 0u) << first;
    EXPECT_EQ(readBytes(first), "");
    EXPECT_EQ(modeOf(first), 0644u);
    // Removal fails while the two scratch files are still inside.
    EXPECT_FALSE(RemoveDir("./aside"));  // not empty
    ASSERT_TRUE(DeleteFile(first) && DeleteFile(second));
    EXPECT_TRUE(RemoveDir("./aside"));
    EXPECT_FALSE(PathExists("./aside"));
}

TEST_F(ScratchFileTest, FailsNamingTheDirectoryWhenItIsMissing) {
    // Missing parents are not created, and the failure leaves ENOENT in errno.
    EXPECT_FALSE(CreateDir("./missing/aside"));
    EXPECT_EQ(errno, ENOENT);
    EInOutError error = expectError<EInOutError>([] { CreateScratchFile("./missing/"); });
    EXPECT_NE(std::string(error.what()).find("./missing/"), std::string::npos) << error.what();
    // The error carries the errno value as well as a message naming the directory.
    EXPECT_EQ(error.errorCode(), ENOENT);
}

TEST_F(ScratchFileTest, CopiesPermissionsOnlyFromARegularFile) {
    writeBytes("./old", "x");
    writeBytes("./new", "y");
    chmod("./old", 0604);
    chmod("./new", 0600);
    CopyPermissions("./old", "./new");
    EXPECT_EQ(modeOf("./new"), 0604u);
    CopyPermissions("/dev/null", "./new");  // a device's mode says nothing of a player's file
    // /dev/null is not a regular file, so new keeps the 0604 copied from old just before.
    EXPECT_EQ(modeOf("./new"), 0604u);
}
