// A program killed in the middle of saving: the player file is always either the content before or a
// content written in full, never empty or cut.
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <random>
#include <sstream>
#include <thread>

#include "program_fixture.h"
#include "state.h"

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
