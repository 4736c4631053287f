// Programs side by side in one classroom folder: saves of different players never make each other fail,
// two programs on one player lose none of its results, and a registration cut short leaves no empty
// player file.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <random>
#include <sstream>
#include <thread>

#include "faults_support.h"
#include "state.h"

namespace fs = std::filesystem;

namespace {
constexpr int savesEach = 150;

// In the child: saves that many rounds for the player, one point more each time; ends with status 0
// when every save went through, 1 at the first that failed (its message on standard error).
[[noreturn]] void saveRounds(const std::string& name, int ready, const std::function<void()>& startProgram) {
    startProgram();
    choosePlayer(name);
    click(Form1->BitBtn1);
    if (write(ready, "r", 1) != 1) _exit(92);
    for (int round = 1; round <= savesEach; ++round) {
        state::resultSaved = 0;
        state::score = round;
        try {
            Form1->enregistrer(state::playerName, resultLine(state::currentLevel));
        } catch (const std::exception& error) {
            std::cerr << name << ", save " << round << ": " << error.what() << "\n";
            _exit(1);
        }
    }
    _exit(0);
}

TEST_F(FaultTest, ProgramsSavingDifferentPlayersInOneFolderNeverMakeEachOtherFail) {
    const std::vector<std::string> names{"Paul", "Anne", "Marc"};
    for (const auto& name : names) writeRegisteredPlayer(name, 1);
    std::vector<ChildProgram> children;
    for (const auto& name : names)
        children.push_back(ChildProgram::start(
            [this, name](int ready) { saveRounds(name, ready, [this] { startProgram(); }); }));
    for (auto& child : children) ASSERT_TRUE(child.waitReady()) << "a program did not start";

    for (size_t i = 0; i < names.size(); ++i) {
        const int status = children[i].wait(120000);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << names[i] << ": status " << status;
        // Heading, level, title and one line per round.
        const std::string bytes = readFile(playerFile(names[i]));
        EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 3 + savesEach - 1) << names[i];
    }
}

// In the child: loads the player, then once the file "go" is there saves 20 rounds of it, with
// first + 1 to first + 20 points, a little apart so that the other program's saves come in between;
// ends as saveRounds does.
[[noreturn]] void saveTwentyRounds(const std::string& name, int first, int ready,
                                   const std::function<void()>& startProgram) {
    startProgram();
    choosePlayer(name);
    click(Form1->BitBtn1);
    if (write(ready, "r", 1) != 1) _exit(92);
    while (!fs::exists("go")) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    for (int round = 1; round <= 20; ++round) {
        state::resultSaved = 0;
        state::score = first + round;
        try {
            Form1->enregistrer(state::playerName, resultLine(state::currentLevel));
        } catch (const std::exception& error) {
            std::cerr << name << ", save " << round << ": " << error.what() << "\n";
            _exit(1);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    _exit(0);
}

TEST_F(FaultTest, TwoProgramsOnOnePlayerLoseNoResult) {
    writeRegisteredPlayer("Paul", 1);
    std::vector<ChildProgram> children;
    for (const int first : {0, 100})
        children.push_back(ChildProgram::start([this, first](int ready) {
            saveTwentyRounds("Paul", first, ready, [this] { startProgram(); });
        }));
    for (auto& child : children) ASSERT_TRUE(child.waitReady()) << "a program did not start";
    writeFile("go", "");
    for (auto& child : children) {
        const int status = child.wait(60000);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    }

    // The heading, the level, the title, then each program's 20 lines, every one of them once.
    std::vector<std::string> lines;
    std::istringstream file(readFile(playerFile("Paul")));
    for (std::string line; std::getline(file, line);) lines.push_back(line);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "Niveau atteint :");
    EXPECT_EQ(lines[1], "1");
    EXPECT_EQ(lines[2], "Tes résultats :");
    std::vector<std::string> results(lines.begin() + 3, lines.end()), expected;
    for (const int first : {0, 100})
        for (int round = 1; round <= 20; ++round)
            expected.push_back("Niveau 1 - nombres 1 à 17 : " + std::to_string(first + round) + " points.");
    EXPECT_EQ(results.size(), expected.size()) << "result lines in the file";
    std::sort(results.begin(), results.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(results, expected);
}

TEST_F(FaultTest, ARegistrationKilledHalfwayLeavesNoEmptyOrCutFile) {
    fs::create_directories(state::playersDir);
    const unsigned seed = std::random_device{}();
    RecordProperty("seed", std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayUs(0, 20000);
    int kills = 0;
    for (int attempt = 0; kills < 30 && attempt < 60; ++attempt) {
        ChildProgram child = ChildProgram::start([this, attempt](int ready) {
            startProgram();
            if (write(ready, "r", 1) != 1) _exit(92);
            for (int n = 0;; ++n) registerPlayer("p" + std::to_string(attempt) + "-" + std::to_string(n));
        });
        if (!child.waitReady()) {
            child.wait(0);
            continue;  // a busy X server refused the connection: no registration was tried
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
        kill(child.pid, SIGKILL);
        child.wait();
        ++kills;
    }
    ASSERT_GE(kills, 10);
    int players = 0;
    for (const auto& entry : fs::directory_iterator(state::playersDir)) {
        if (entry.is_directory()) continue;
        ++players;
        EXPECT_EQ(readFile(entry.path().string()), registeredFile(1))
            << entry.path() << " (seed " << seed << ")";
    }
    EXPECT_GT(players, 0);
}
}  // namespace
