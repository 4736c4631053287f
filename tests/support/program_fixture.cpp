// The in-process program fixture: the driver's program, with GoogleTest's failures.
#include "program_fixture.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include "state.h"

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace {
// Where a test's working directory is announced to the children of its death tests.
constexpr const char* workDirVariable = "TIVOLANE_TEST_WORKDIR";
}  // namespace

void ProgramTest::SetUp() {
    // A death test's child runs the test again from its start in a process of its own and ends without
    // a TearDown: its working directory is made inside the parent's, which the parent's TearDown removes.
    const char* parentDir = std::getenv(workDirVariable);
    if (!GTEST_FLAG_GET(internal_run_death_test).empty() && parentDir) setenv("TMPDIR", parentDir, 1);
    dir_.emplace("tivolane-test");
    ASSERT_TRUE(dir_->entered()) << "no temporary working directory";
    workDir = dir_->path();
    setenv(workDirVariable, workDir.c_str(), 1);
    driver::recordBoxes(boxes, boxAnswer);
    // A step a pupil could not take fails the test, which goes on with the window as it was.
    driver::setStepFailureHandler([](const std::string& why) { ADD_FAILURE() << why; });
}

void ProgramTest::TearDown() { dir_.reset(); }

void ProgramTest::startProgram() {
    std::string why;
    ASSERT_TRUE(driver::startProgram(&why)) << why;
    // Tests run side by side on one X server and read their own window's pixels back.
    ASSERT_TRUE(driver::keepWindowPixels(&why)) << why;
}

void chooseFromList(const std::string& line) {
    std::string why;
    if (!driver::chooseFromList(line, &why)) FAIL() << why;
}

void openListWithKeys() {
    std::string why;
    if (!driver::openListWithKeys(&why)) FAIL() << why;
}

void clickListLine(const std::string& line) {
    std::string why;
    if (!driver::clickListLine(line, &why)) FAIL() << why;
}

void settleWindow() {
    if (!driver::settleWindow()) ADD_FAILURE() << "the window did not settle within 10 seconds";
}

std::string systemReason(int error) {
    locale_t locale = newlocale(LC_ALL_MASK, "", static_cast<locale_t>(0));
    if (!locale) locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    std::string reason = strerror_l(error, locale);
    freelocale(locale);
    return reason;
}

int mountTinyPlayersDirectory(const std::string& workDir) {
    const std::string dir = workDir + "/Eleves/VOSKG1";
    return ::mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=64k") == 0 ? 0 : errno;
}

void unmountPlayersDirectory(const std::string& workDir) {
    ::umount2((workDir + "/Eleves/VOSKG1").c_str(), MNT_DETACH);
}

void fillPlayersDirectory() {
    const int fd = ::open((state::playersDir + ".filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    const std::string block(4096, 'x');
    while (::write(fd, block.data(), block.size()) > 0) {
    }
    ::close(fd);
}
