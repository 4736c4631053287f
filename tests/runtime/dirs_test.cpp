// The existence test, directory creation with parents, and the directory search with its attributes.
#include "runtime/dirs.h"
#include "test_support.h"

#include <cerrno>
#include <map>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using DirsTest = TempDirTest;
using Listing = std::map<std::string, int>;  // name -> Attr

// Every entry a search delivers (readdir's order does not matter here).
Listing list(const std::string& pattern, int mask) {
    Listing found;
    TSearchRec rec;
    // FindFirst returns 0 on a match and an error code otherwise; after a failure the record holds
    // no handle.
    int rc = FindFirst(pattern, mask, rec);
    if (rc != 0) {
        EXPECT_EQ(rec.handle, nullptr);
        return found;
    }
    while (rc == 0) {
        // Each name must be delivered once; a repeat fails the test.
        EXPECT_TRUE(found.emplace(rec.Name, rec.Attr).second) << rec.Name << " twice";
        rc = FindNext(rec);
    }
    // The search ends with ENOENT, and a further FindNext still fails; FindClose then clears the
    // handle.
    EXPECT_EQ(rc, ENOENT);
    EXPECT_NE(FindNext(rec), 0);
    FindClose(rec);
    EXPECT_EQ(rec.handle, nullptr);
    return found;
}

// True for a file, a directory with or without a trailing slash, and a dangling symlink (the link
// itself counts); false for a missing name, a path through a file, and an empty path.
TEST_F(DirsTest, PathExists) {
    writeBytes("file", "");
    ASSERT_EQ(mkdir("dir", 0777), 0);
    ASSERT_EQ(symlink("nowhere", "dangling"), 0);
    EXPECT_TRUE(PathExists("file"));
    EXPECT_TRUE(PathExists("dir"));
    EXPECT_TRUE(PathExists("./dir/"));
    EXPECT_TRUE(PathExists("dangling"));
    EXPECT_TRUE(PathExists(dir_));
    EXPECT_FALSE(PathExists("missing"));
    EXPECT_FALSE(PathExists("file/x"));
    EXPECT_FALSE(PathExists(""));
}

TEST_F(DirsTest, ForceDirectories) {
    // A umask of 022 lets the created mode be checked as 0755; the old mask is restored right
    // after.
    const mode_t old = umask(022);
    EXPECT_TRUE(ForceDirectories("./Eleves/VOSKG1/"));
    umask(old);
    struct stat st;
    ASSERT_EQ(stat("Eleves/VOSKG1", &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0755u);
    // An existing tree, repeated slashes and an absolute path all succeed.
    EXPECT_TRUE(ForceDirectories("./Eleves/VOSKG1/"));  // there already
    EXPECT_TRUE(ForceDirectories("a/b//c"));
    EXPECT_TRUE(PathExists("a/b/c"));
    EXPECT_TRUE(ForceDirectories(dir_ + "/abs/x/y"));
    EXPECT_TRUE(PathExists("abs/x/y"));

    writeBytes("file", "");
    // Fails when a component is a regular file, and on an empty path.
    EXPECT_FALSE(ForceDirectories("file"));
    EXPECT_FALSE(ForceDirectories("file/sub/"));
    EXPECT_FALSE(ForceDirectories(""));
}

TEST_F(DirsTest, FindFirstReportsEntriesWithTheirAttributes) {
    ASSERT_TRUE(ForceDirectories("./Eleves/VOSKG1/Sub/"));
    ASSERT_TRUE(ForceDirectories("./Eleves/VOSKG1/.hid/"));
    const std::string d = "./Eleves/VOSKG1/";
    writeBytes(d + "Paul", "1\n");
    writeBytes(d + "Marie", "2\n");
    writeBytes(d + ".cache", "");
    writeBytes(d + "ro", "");
    ASSERT_EQ(chmod((d + "ro").c_str(), 0444), 0);
    ASSERT_EQ(symlink("Paul", (d + "lien").c_str()), 0);  // judged by what it points to
    ASSERT_EQ(symlink("Sub", (d + "lienDir").c_str()), 0);
    ASSERT_EQ(symlink("nowhere", (d + "ghost").c_str()), 0);  // not reported

    // Names beginning with a dot, "." and ".." among them, get faHidden; files get faArchive, plus
    // faReadOnly when not writable; symlinks take their target's attributes, and dangling ones are
    // left out.
    const int dotDir = faDirectory | faHidden;
    EXPECT_EQ(list(d + "*", faAnyFile), (Listing{
                                            {".", dotDir},
                                            {"..", dotDir},
                                            {".cache", faArchive | faHidden},
                                            {".hid", dotDir},
                                            {"Marie", faArchive},
                                            {"Paul", faArchive},
                                            {"Sub", faDirectory},
                                            {"lien", faArchive},
                                            {"lienDir", faDirectory},
                                            {"ro", faArchive | faReadOnly},
                                        }));
    const Listing plainFiles{
        {"Marie", faArchive}, {"Paul", faArchive}, {"lien", faArchive}, {"ro", faArchive | faReadOnly}};
    // A mask of 0 still yields plain files; directories appear only with faDirectory in the mask,
    // hidden entries only with faHidden.
    EXPECT_EQ(list(d + "*", 0), plainFiles);
    EXPECT_EQ(list(d + "*", faReadOnly | faArchive), plainFiles);  // only the four masked bits filter
    Listing withDirs = plainFiles;
    withDirs.emplace("Sub", faDirectory);
    withDirs.emplace("lienDir", faDirectory);
    EXPECT_EQ(list(d + "*", faDirectory), withDirs);
    EXPECT_EQ(list(d + "M*", faAnyFile), (Listing{{"Marie", faArchive}}));
    EXPECT_EQ(list(d + "?aul", faAnyFile), (Listing{{"Paul", faArchive}}));
    // ".", "..", ".cache" and ".hid".
    EXPECT_EQ(list(d + ".*", faAnyFile).size(), 4u);

    ASSERT_EQ(chdir("Eleves/VOSKG1"), 0);  // no directory part: the working directory
    EXPECT_EQ(list("Pa*", 0), (Listing{{"Paul", faArchive}}));
}

// ENOENT for a missing directory, ENOTDIR for a file in the directory's place, and ENOENT when
// nothing matches.
TEST_F(DirsTest, FindFirstFailsCleanly) {
    writeBytes("file", "");
    ASSERT_EQ(mkdir("empty", 0777), 0);
    const struct {
        const char* pattern;
        int code;
    } cases[] = {
        {"./missing/*", ENOENT},
        {"./file/*", ENOTDIR},
        {"./empty/zz*", ENOENT},
        {"./empty/*", ENOENT},  // only "." and "..", which a mask without faHidden skips
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        TSearchRec rec;
        EXPECT_EQ(FindFirst(c.pattern, faDirectory, rec), c.code);
        // The handle stays null after every failure here.
        EXPECT_EQ(rec.handle, nullptr);
        FindClose(rec);  // harmless after a failure
    }
}

}  // namespace
