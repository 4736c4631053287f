// The in-process program fixture: the driver's program, with GoogleTest's failures.
#include "program_fixture.h"

void ProgramTest::SetUp() {
    dir_.emplace("tivolane-test");
    ASSERT_TRUE(dir_->entered()) << "no temporary working directory";
    workDir = dir_->path();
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

void settleWindow(int) {
    if (!driver::settleWindow()) ADD_FAILURE() << "the window did not settle within 10 seconds";
}
