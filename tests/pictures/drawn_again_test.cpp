// The committed pictures are what the picture drawer makes: drawn again into a fresh folder, every file
// is the committed one byte for byte, and no committed picture is left undrawn.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#ifndef PICTURE_DRAWER
#error "PICTURE_DRAWER must name the built picture drawer"
#endif

// Declared here so that posix_spawn can give the drawer this test's own environment.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// Reads the whole file as raw bytes. A file that cannot be opened gives an empty string, so it
// shows up as a size difference rather than an exception.
std::string bytesOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Only these three extensions count as pictures. The comparison is exact, so a name ending in
// ".PNG" is left out on both sides.
bool isPicture(const fs::path& path) {
    const std::string ext = path.extension().string();
    return ext == ".png" || ext == ".bmp" || ext == ".ico";
}

// Holds bare file names, sorted by the set, so the drawn folder and the committed folder compare
// as sets whatever the directory order. Subfolders and files that are not pictures are skipped.
std::set<std::string> picturesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file() && isPicture(entry.path()))
            names.insert(entry.path().filename().string());
    return names;
}

// Runs the drawer on the folder; its exit status, or -1 when it could not run or did not exit.
int draw(const fs::path& folder) {
    const std::string drawer = PICTURE_DRAWER, target = folder.string();
    // argv[0] is the drawer and argv[1] the target folder. posix_spawn takes non-const pointers,
    // and both strings stay alive until waitpid returns.
    char* argv[] = {const_cast<char*>(drawer.c_str()), const_cast<char*>(target.c_str()), nullptr};
    pid_t pid;
    if (posix_spawn(&pid, drawer.c_str(), nullptr, nullptr, argv, environ) != 0) return -1;
    int status = 0;
    // A drawer killed by a signal has no exit code, so it is turned into -1, the same as a failed
    // wait.
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

class DrawnAgain : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp fills in the trailing XXXXXX in place, so the buffer must be writable.
        std::string pattern = (fs::temp_directory_path() / "tivolane-pictures-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    // Removes the folder and all that the drawer wrote into it, even after a failed assertion.
    void TearDown() override { fs::remove_all(folder); }
    fs::path folder;
};

TEST_F(DrawnAgain, EveryPictureIsTheCommittedOneByteForByte) {
    ASSERT_EQ(draw(folder), 0) << PICTURE_DRAWER << " failed";
    const std::set<std::string> drawn = picturesIn(folder);
    EXPECT_EQ(drawn, picturesIn(RESOURCES_DIR)) << "the drawn pictures and the committed ones differ in name";
    for (const std::string& name : drawn) {
        const std::string made = bytesOf(folder / name), committed = bytesOf(fs::path(RESOURCES_DIR) / name);
        // The index of the first differing byte, or the shorter length when one file is a prefix
        // of the other. For example, 10- and 12-byte files that agree so far give 10.
        size_t at = 0;
        while (at < made.size() && at < committed.size() && made[at] == committed[at]) ++at;
        EXPECT_TRUE(made == committed)
            << name << ": drawn " << made.size() << " bytes, committed " << committed.size()
            << ", first difference at byte " << at
            << " (a picture changed in tools/pictures/ without `make pictures`, or other fonts)";
    }
}

}  // namespace
