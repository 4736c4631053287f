// The program told to stop from outside (a computer shut down at the end of class, a terminal closed,
// Ctrl+C, the X server gone), at every moment of a round: the round is settled as its own way out would
// settle it (closing the window, or the end of the round with its level rule when its last box is open),
// its result line written once, and the program ends with status 0, also when that save fails.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <tuple>

#include "faults_support.h"
#include "state.h"

namespace fs = std::filesystem;

namespace {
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

// Paul plays at level 2: the numbers 1 to 22.
constexpr int level = 2;
std::string lineOfTheRound(int points) {
    return "Niveau 2 - nombres 1 à 22 : " + std::to_string(points) + " points.";
}

// Where the round stands when the stop comes.
struct Moment {
    const char* label;
    int points;
    // In the child, once the round runs with its points: brings it to the moment, or arranges that the
    // event loop does.
    std::function<void()> arrange;
    // In the child's event loop: true once the moment is reached.
    std::function<bool()> reached;
    // In the test, once the moment is reached and before the stop.
    std::function<void()> beforeTheStop;
    int levelAfter;  // the level line of the saved file
};
void PrintTo(const Moment& m, std::ostream* out) { *out << m.label; }

bool aBoxIsOpen() { return driver::openBoxCount() > 0; }

// Runs the menu item's handler from the event loop, as a pupil's choice does.
void activateFromTheLoop(TMenuItem* item) {
    g_idle_add(
        [](gpointer data) {
            gtk_menu_item_activate(GTK_MENU_ITEM(static_cast<TMenuItem*>(data)->widget()));
            return FALSE;
        },
        item);
}

const Moment moments[] = {
    {"MidRound", 7, [] {}, [] { return true; }, [] {}, level},
    {"AboutBoxOpen", 7, [] { activateFromTheLoop(Form1->MenuItem5); }, aBoxIsOpen, [] {}, level},
    // "Niveau suivant" whose save fails (a directory stands in the file's place) shows the error box;
    // the cause is gone by the time of the stop.
    {"ErrorBoxOpen", 7,
     [] {
         fs::remove(playerFile("Paul"));
         fs::create_directory(playerFile("Paul"));
         activateFromTheLoop(Form1->MenuItem7);
     },
     aBoxIsOpen, [] { fs::remove(playerFile("Paul")); }, level},
    // The round clock's next tick is its 100th: "Bravo ! C'est fini pour cette fois." stays open.
    {"RoundEndBoxOpenWith19Points", 19, [] { state::elapsedTicks = 99; }, aBoxIsOpen, [] {}, level},
    {"RoundEndBoxOpenWith20Points", 20, [] { state::elapsedTicks = 99; }, aBoxIsOpen, [] {}, level + 1},
    // The box is closed with OK: the panel shows, the round is saved.
    {"EndPanelShown", 20, [] { state::elapsedTicks = 99; },
     [] { return Form1->Fini->Visible() && state::resultSaved == 1 && !aBoxIsOpen(); }, [] {}, level + 1},
    // "Changer de joueur" has saved the round and brought the entry panel back.
    {"EntryPanelShown", 7, [] { activateFromTheLoop(Form1->MenuItem1); },
     [] { return Form1->Entree->Visible() && state::resultSaved == 1; }, [] {}, level},
};

enum class Way { Term, Hangup, Interrupt, XServerLost };
const char* nameOf(Way way) {
    switch (way) {
        case Way::Term:
            return "Term";
        case Way::Hangup:
            return "Hangup";
        case Way::Interrupt:
            return "Interrupt";
        case Way::XServerLost:
            return "XServerLost";
    }
    return "";
}
void PrintTo(Way way, std::ostream* out) { *out << nameOf(way); }
int signalOf(Way way) {
    switch (way) {
        case Way::Term:
            return SIGTERM;
        case Way::Hangup:
            return SIGHUP;
        case Way::Interrupt:
            return SIGINT;
        case Way::XServerLost:
            break;
    }
    return 0;
}

// Writes one byte to `ready` from the event loop once reached() holds.
struct ReadyWhen {
    int ready;
    std::function<bool()> reached;
};
gboolean tellWhenReached(gpointer data) {
    auto* when = static_cast<ReadyWhen*>(data);
    if (!when->reached()) return TRUE;
    if (write(when->ready, "r", 1) != 1) _exit(92);
    return FALSE;
}

// In the child: the program with Paul's round at level 2 under way with that many points, brought to
// the moment, then its event loop; standard error goes to the file "stderr" of the working directory.
[[noreturn]] void playThenRun(int ready, const std::function<void()>& startProgram, int points,
                              const std::function<void()>& arrange, const std::function<bool()>& reached) {
    const int err = open("stderr", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(err, 2);
    startProgram();
    choosePlayer("Paul");
    click(Form1->BitBtn1);
    click(Form1->commence);
    state::score = points;
    arrange();
    static ReadyWhen when;
    when = {ready, reached};
    g_timeout_add(10, tellWhenReached, &when);
    Application->Run();
    _exit(93);  // the loop ends only by a handler, which none here asks for
}

class StopTest : public FaultTest, public ::testing::WithParamInterface<std::tuple<Moment, Way>> {
protected:
    // The child program brought to the moment; false when it never got there.
    ChildProgram startAtTheMoment(const Moment& moment, const std::string& display) {
        ChildProgram child = ChildProgram::start([this, &moment, display](int ready) {
            if (!display.empty()) setenv("DISPLAY", display.c_str(), 1);
            // The child's boxes stay open until the moment wants them answered.
            boxAnswer =
                moment.label == std::string("EndPanelShown") ? std::optional<bool>(true) : std::nullopt;
            playThenRun(
                ready, [this] { startProgram(); }, moment.points, moment.arrange, moment.reached);
        });
        return child;
    }
};

TEST_P(StopTest, SettlesTheRoundOnceAsItsOwnWayOutWouldAndEndsWithStatusZero) {
    const auto& [moment, way] = GetParam();
    std::optional<OwnXServer> server;
    if (way == Way::XServerLost) {
        server.emplace();
        if (server->display().empty()) GTEST_SKIP() << "no Xvfb to start";
    }
    writeRegisteredPlayer("Paul", level);
    ChildProgram child = startAtTheMoment(moment, server ? server->display() : "");
    ASSERT_TRUE(child.waitReady()) << "the program did not reach the moment: " << bytesOfFile("stderr");
    moment.beforeTheStop();

    if (server) server->stop();
    else kill(child.pid, signalOf(way));
    const int status = child.wait();

    ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
    EXPECT_EQ(WEXITSTATUS(status), 0) << bytesOfFile("stderr");
    EXPECT_EQ(readFile(playerFile("Paul")),
              savedFileText(moment.levelAfter, {lineOfTheRound(moment.points)}));
    EXPECT_EQ(bytesOfFile("stderr").find("tivolane:"), std::string::npos) << bytesOfFile("stderr");
}

INSTANTIATE_TEST_SUITE_P(MomentsAndWays, StopTest,
                         ::testing::Combine(::testing::ValuesIn(moments),
                                            ::testing::Values(Way::Term, Way::Hangup, Way::Interrupt,
                                                              Way::XServerLost)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).label) + "_" +
                                    nameOf(std::get<1>(info.param));
                         });

// A save that fails at the stop is told on standard error, in the system's words; the program still ends
// with status 0.
TEST_F(FaultTest, TermWhileTheSaveFailsTellsWhyOnStandardErrorAndEndsWithStatusZero) {
    writeRegisteredPlayer("Paul", level);
    ChildProgram child = ChildProgram::start([this](int ready) {
        playThenRun(
            ready, [this] { startProgram(); }, 7, [] {}, [] { return true; });
    });
    ASSERT_TRUE(child.waitReady()) << "the program did not start";
    fs::remove(playerFile("Paul"));
    fs::create_directory(playerFile("Paul"));  // a directory in the file's place: no save can be made

    kill(child.pid, SIGTERM);
    const int status = child.wait();

    ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_NE(bytesOfFile("stderr").find("tivolane: impossible d'enregistrer " + playerFile("Paul") + " : " +
                                         systemReason(EISDIR)),
              std::string::npos)
        << bytesOfFile("stderr");
    EXPECT_TRUE(fs::is_directory(playerFile("Paul")));
}
}  // namespace
