// A fresh temporary folder per test for the storage probe.
#include "probe_dir.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "traced_probe.h"

namespace fs = std::filesystem;

namespace {
// Gives the owner every right on everything under root, so that it can be removed.
void openUp(const fs::path& root) {
    std::error_code ignored;
    // Symbolic links are not followed, so no rights change outside root; only directories get new
    // rights, because removing a file needs rights on its folder alone.
    if (fs::is_symlink(root, ignored) || !fs::is_directory(root, ignored)) return;
    chmod(root.c_str(), 0755);
    for (const auto& entry : fs::directory_iterator(root, ignored)) openUp(entry.path());
}
}  // namespace

void ProbeDirTest::SetUp() {
    const char* tmp = std::getenv("TMPDIR");
    // mkdtemp fills in the six X's in place, so pattern then holds the folder it made.
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/tivolane-probe-XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    work = pattern;
    giveToProbe(work);
    playersDir = work + "/Eleves/VOSKG1/";
    freshPlayersDir();
}

void ProbeDirTest::TearDown() {
    // openUp first: a layout or a test may leave folders without write or list rights, such as the
    // players folder at 0555, and remove_all could not empty them.
    openUp(work);
    std::error_code ignored;
    fs::remove_all(work, ignored);
}

void ProbeDirTest::freshPlayersDir() {
    openUp(work);
    std::error_code ignored;
    fs::remove_all(work + "/Eleves", ignored);
    // Entries of work whose names begin with a dot stay; every other one, such as a layout's work
    // + "/copy", goes.
    for (const auto& entry : fs::directory_iterator(work))
        if (entry.path().filename().string()[0] != '.') fs::remove_all(entry.path(), ignored);
    fs::create_directories(playersDir);
    giveToProbe(work + "/Eleves");
    giveToProbe(playersDir);
}

void ProbeDirTest::giveToProbe(const std::string& path) {
    // Only root can change an owner; under any other user the paths stay the test's own. lchown
    // gives a symbolic link itself, not its target.
    if (geteuid() == 0 && lchown(path.c_str(), traced::probeUid(), traced::probeGid()) != 0)
        ADD_FAILURE() << "cannot give " << path << " to the probe's user";
}

std::string ProbeDirTest::contentOf(const std::string& path) {
    struct stat st;
    // lstat, so a symbolic link reads as "<special>" and never as its target's bytes.
    if (lstat(path.c_str(), &st) != 0) return "<none>";
    if (!S_ISREG(st.st_mode)) return "<special>";
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> ProbeDirTest::playersFolderFiles() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(playersDir))
        if (!entry.is_directory()) names.push_back(entry.path().filename().string());
    return names;
}
