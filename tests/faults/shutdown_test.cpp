// The program told to stop from outside (a computer shut down at the end of class, a terminal closed,
// Ctrl+C, the X server gone): the round is saved as closing the window saves it, and the program ends
// with status 0, also when that save fails.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "faults_support.h"
#include "state.h"

namespace fs = std::filesystem;

namespace {
// In the child: the program with Paul's round of 7 points under way, then its event loop; standard error
// goes to the file "stderr" of the working directory.
[[noreturn]] void playThenRun(int ready, const std::function<void()>& startProgram) {
    const int err = open("stderr", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(err, 2);
    startProgram();
    choosePlayer("Paul");
    click(Form1->BitBtn1);
    click(Form1->commence);
    state::score = 7;
    if (write(ready, "r", 1) != 1) _exit(92);
    Application->Run();
    _exit(93);  // the loop ends only by a handler, which none here asks for
}

struct StopCase {
    const char* label;
    int signal;
    bool saveFails;
};
void PrintTo(const StopCase& c, std::ostream* out) { *out << c.label; }

class StopSignalTest : public FaultTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(StopSignalTest, SavesTheRoundOnceAndEndsWithStatusZero) {
    const StopCase& c = GetParam();
    writeRegisteredPlayer("Paul", 1);
    ChildProgram child =
        ChildProgram::start([this](int ready) { playThenRun(ready, [this] { startProgram(); }); });
    ASSERT_TRUE(child.waitReady()) << "the program did not start";
    if (c.saveFails) {
        fs::remove(playerFile("Paul"));
        fs::create_directory(playerFile("Paul"));  // a directory in the file's place: no save can be made
    }

    kill(child.pid, c.signal);
    const int status = child.wait();

    ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    if (c.saveFails) {
        EXPECT_NE(bytesOfFile("stderr").find("impossible d'enregistrer " + playerFile("Paul") +
                                             " : Is a directory"),
                  std::string::npos)
            << bytesOfFile("stderr");
    } else {
        EXPECT_EQ(readFile(playerFile("Paul")), savedOnce());
        EXPECT_EQ(bytesOfFile("stderr").find("tivolane:"), std::string::npos) << bytesOfFile("stderr");
    }
}

INSTANTIATE_TEST_SUITE_P(Signals, StopSignalTest,
                         ::testing::Values(StopCase{"Term", SIGTERM, false},
                                           StopCase{"Hangup", SIGHUP, false},
                                           StopCase{"Interrupt", SIGINT, false},
                                           StopCase{"TermWhileTheSaveFails", SIGTERM, true}),
                         [](const auto& info) { return std::string(info.param.label); });

// An X server of this test's own, so that it can go away without taking the other tests' with it.
class OwnXServer {
public:
    OwnXServer() {
        int ends[2];
        if (pipe(ends) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(ends[0]);
            const std::string fd = std::to_string(ends[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten",
                   "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(ends[1]);
        char number[16] = {};
        ssize_t got = 0;
        for (ssize_t n; got < 15 && (n = read(ends[0], number + got, 15 - got)) > 0;) got += n;
        close(ends[0]);
        if (got > 0) display_ = ":" + std::string(number, number + got - (number[got - 1] == '\n'));
    }
    ~OwnXServer() { stop(); }
    const std::string& display() const { return display_; }
    void stop() {
        if (pid_ <= 0) return;
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    std::string display_;
};

TEST_F(FaultTest, TheXServerGoingAwaySavesTheRoundAndEndsWithStatusZero) {
    OwnXServer server;
    if (server.display().empty()) GTEST_SKIP() << "no Xvfb to start";
    writeRegisteredPlayer("Paul", 1);
    ChildProgram child = ChildProgram::start([this, &server](int ready) {
        setenv("DISPLAY", server.display().c_str(), 1);
        playThenRun(ready, [this] { startProgram(); });
    });
    ASSERT_TRUE(child.waitReady()) << "the program did not start on " << server.display();

    server.stop();
    const int status = child.wait();

    ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
    EXPECT_EQ(WEXITSTATUS(status), 0) << bytesOfFile("stderr");
    EXPECT_EQ(readFile(playerFile("Paul")), savedOnce());
}
}  // namespace
