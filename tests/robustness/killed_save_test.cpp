// A program killed in the middle of saving: the player file is always either the content before or a
// content written in full, never empty, cut or padded. Killed at random moments of the program's saves,
// and at each system call of every way a save or a registration writes.
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <thread>

#include "probe_dir.h"
#include "program_fixture.h"
#include "state.h"
#include "traced_probe.h"

namespace fs = std::filesystem;

namespace {
std::string resultWith(int points) {
    return "Niveau 1 - nombres 1 à 17 : " + std::to_string(points) + " points.";
}

// The number of rounds a well-formed player file holds, its n-th result carrying n points; -1 with the
// reason in `fault` when the file is anything else.
int roundsIn(const std::string& bytes, std::string& fault) {
    if (bytes == registeredFile(1)) return 0;
    std::vector<std::string> lines;
    std::istringstream in(bytes);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    if (bytes.empty() || bytes.back() == '\n') return fault = "empty, or ends with a line end", -1;
    if (lines.size() < 4 || lines[0] != "Niveau atteint :" || lines[1] != "1" ||
        lines[2] != "Tes résultats :")
        return fault = "not the heading, level and title of a saved file", -1;
    for (size_t i = 3; i < lines.size(); ++i)
        if (lines[i] != resultWith(int(i) - 2))
            return fault = "result line " + std::to_string(i + 1) + " is cut", -1;
    return int(lines.size()) - 3;
}

// In the child: loads Paul, tells the parent it is ready, then saves round after round until killed.
[[noreturn]] void saveForever(int ready) {
    choosePlayer("Paul");
    if (!Form1->BitBtn1->Enabled()) _exit(2);
    click(Form1->BitBtn1);
    // The results list holds the heading, the level, the title and then one line per round.
    state::score = std::max(Form1->ListBox1->Items()->Count() - 3, 0);
    if (write(ready, "r", 1) != 1) _exit(3);
    for (;;) {
        state::resultSaved = 0;
        ++state::score;
        Form1->enregistrer(state::playerName, resultLine(state::currentLevel));
    }
}

class KilledSaveTest : public ProgramTest {
protected:
    // Starts a program in a child process that saves Paul's rounds, and kills it after `delay`; false
    // when the child did not get ready.
    bool saveAndKill(std::chrono::microseconds delay) {
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0) return false;
        const pid_t child = fork();
        if (child == 0) {
            // The child never returns into the test, whose end would remove the working directory.
            close(pipeEnds[0]);
            try {
                startProgram();
                saveForever(pipeEnds[1]);
            } catch (...) {
                _exit(4);
            }
        }
        close(pipeEnds[1]);
        pollfd ready{pipeEnds[0], POLLIN, 0};
        char byte = 0;
        const bool started = poll(&ready, 1, 10000) == 1 && read(pipeEnds[0], &byte, 1) == 1;
        close(pipeEnds[0]);
        if (started) std::this_thread::sleep_for(delay);
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        return started;
    }
};
}  // namespace

TEST_F(KilledSaveTest, PlayerFileIsTheOldOrAWholeNewContentAfterEachKill) {
    // The parent never opens the display: each child has its own program and its own connection.
    writeRegisteredPlayer("Paul", 1);
    const unsigned seed = std::random_device{}();
    RecordProperty("seed", std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayUs(0, 30000);

    // Each kill comes at a random moment of the saves: thirty of them.
    constexpr int kills = 30;
    int rounds = 0;
    for (int kill = 1; kill <= kills; ++kill) {
        // Under a busy X server a child may fail to connect: that is no save, so try another child.
        bool started = false;
        for (int attempt = 0; attempt < 5 && !started; ++attempt)
            started = saveAndKill(std::chrono::microseconds(delayUs(random)));
        ASSERT_TRUE(started) << "the saving program did not start";
        std::string fault;
        const int now = roundsIn(readFile(playerFile("Paul")), fault);
        ASSERT_GE(now, 0) << "after kill " << kill << " (seed " << seed << "): " << fault;
        ASSERT_GE(now, rounds) << "after kill " << kill << " (seed " << seed << "): rounds were lost";
        rounds = now;
    }
    EXPECT_GT(rounds, 0) << "no save completed before a kill";

    // A kill between writing the new content and renaming it leaves that content aside, in a directory,
    // where the next start does not list it as a player: the players directory holds Paul alone.
    int strays = 0;
    for (const auto& entry : fs::directory_iterator(state::playersDir))
        if (!entry.is_directory() && entry.path().filename() != "Paul") ++strays;
    EXPECT_EQ(strays, 0);
    std::cout << kills << " kills, " << rounds << " rounds saved\n";
}

namespace {
const std::string registered = "Ton niveau\n1\nTes résultats :\n";
const std::string savedOnce = "Niveau atteint :\n1\nTes résultats :\nNiveau 1 - nombres 1 à 17 : 7 points.";

// A way the player file is written: the probe's step, what Paul's file holds before and after it, the
// folder's layout, and the strace rules in force for the whole run.
struct WriteLayout {
    const char* label;
    const char* step;    // "save" or "register"
    std::string before;  // Paul's file before the step, "<none>" for no file
    std::string after;   // and after it
    // Makes the layout in the fresh players folder; empty, or why it cannot be made here.
    std::function<std::string(const std::string& work, const std::string& playersDir)> prepare;
    std::vector<std::string> rules;
};
void PrintTo(const WriteLayout& layout, std::ostream* out) { *out << layout.label; }

std::string nothingMore(const std::string&, const std::string&) { return ""; }

class KilledAtEachCallTest : public ProbeDirTest, public ::testing::WithParamInterface<WriteLayout> {
protected:
    // A fresh players folder in the layout; empty, or why it cannot be made here.
    std::string prepare() {
        freshPlayersDir();
        const WriteLayout& layout = GetParam();
        if (layout.before != "<none>") {
            std::ofstream(playersDir + "Paul", std::ios::binary) << layout.before;
            giveToProbe(playersDir + "Paul");
        }
        return layout.prepare(work, playersDir);
    }
    traced::Outcome runStep(const std::vector<std::string>& rules) {
        return traced::runProbe(work, {GetParam().step, playersDir, "Paul", GetParam().after}, rules);
    }
};

TEST_P(KilledAtEachCallTest, LeavesTheOldOrTheWholeNewContent) {
    const WriteLayout& layout = GetParam();
    std::string why;
    if (!traced::straceWorks(work, why)) GTEST_SKIP() << "strace cannot trace a program here: " << why;
    why = prepare();
    if (!why.empty()) GTEST_SKIP() << why;

    // Run once to its end: the calls it makes, and the new content.
    const traced::Outcome whole = runStep(layout.rules);
    ASSERT_TRUE(whole.traced) << whole.errors;
    ASSERT_EQ(whole.exitStatus, 0) << whole.errors;
    ASSERT_EQ(contentOf(playersDir + "Paul"), layout.after);
    const size_t first = traced::firstStepCall(whole);
    ASSERT_LT(first, whole.calls.size()) << "no step marker in the trace";

    // Then once killed at each call of the step, the last one (the exit) included: killed on entering a
    // call, the step has made every call before it and none after.
    for (size_t at = first; at < whole.calls.size(); ++at) {
        const std::string& call = whole.calls[at];
        const auto nth = std::count(whole.calls.begin(), whole.calls.begin() + long(at) + 1, call);
        const std::string where = "killed at " + call + " #" + std::to_string(nth) + " (call " +
                                  std::to_string(at - first + 1) + " of the step)";
        why = prepare();
        ASSERT_TRUE(why.empty()) << why;
        std::vector<std::string> rules;
        for (const std::string& rule : layout.rules)
            if (rule.rfind("inject=" + call + ":", 0) != 0) rules.push_back(rule);
        rules.push_back("inject=" + call + ":signal=KILL:when=" + std::to_string(nth));

        const traced::Outcome killed = runStep(rules);

        ASSERT_TRUE(killed.killed) << where << ": " << killed.errors;
        ASSERT_EQ(killed.calls.size() - traced::firstStepCall(killed), at - first + 1)
            << where << ": the calls differ from the whole run's";
        const std::string now = contentOf(playersDir + "Paul");
        EXPECT_TRUE(now == layout.before || now == layout.after)
            << where << ": Paul's file holds \"" << now << "\"";
        for (const std::string& name : playersFolderFiles())
            EXPECT_EQ(name, "Paul") << where << ": a stray file in the players folder";
        if (fs::exists(work + "/copy")) {
            EXPECT_EQ(contentOf(work + "/copy"), now) << where;
        }
    }
    std::cout << whole.calls.size() - first << " calls, each killed once\n";
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, KilledAtEachCallTest,
    ::testing::Values(
        WriteLayout{"SaveByRename", "save", registered, savedOnce, nothingMore, {}},
        WriteLayout{"SaveOfANewPlayer", "save", "<none>", savedOnce, nothingMore, {}},
        WriteLayout{"SaveOfAHardLinkedFile", "save", registered, savedOnce,
                    [](const std::string& work, const std::string& dir) {
                        return link((dir + "Paul").c_str(), (work + "/copy").c_str()) == 0
                                   ? ""
                                   : "cannot make a hard link here";
                    },
                    {}},
        WriteLayout{"SaveInAFolderThatTakesNoNewFile", "save", registered, savedOnce,
                    [](const std::string&, const std::string& dir) {
                        chmod(dir.c_str(), 0555);
                        return "";
                    },
                    {}},
        WriteLayout{"SaveOfAFileOfAnotherUser", "save", registered, savedOnce,
                    [](const std::string&, const std::string& dir) -> std::string {
                        if (geteuid() != 0) return "needs root, to give Paul's file to another user";
                        chown((dir + "Paul").c_str(), 0, 0);
                        chmod((dir + "Paul").c_str(), 0666);
                        return "";
                    },
                    {}},
        WriteLayout{"SaveWithoutHardLinks", "save", registered, savedOnce, nothingMore,
                    {"inject=linkat:error=EPERM"}},
        WriteLayout{"Registration", "register", "<none>", registered, nothingMore, {}},
        WriteLayout{"RegistrationWithoutHardLinks", "register", "<none>", registered, nothingMore,
                    {"inject=linkat:error=EPERM"}}),
    [](const auto& info) { return std::string(info.param.label); });
}  // namespace
