// Runs the storage probe under strace and reads back its trace.
#include "traced_probe.h"

#include <fcntl.h>
#include <grp.h>
#include <sys/personality.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace traced {
namespace {

constexpr unsigned nobody = 65534;

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void readTrace(const std::string& path, Outcome& outcome) {
    std::istringstream lines(readAll(path));
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("+++ killed by SIGKILL", 0) == 0) {
            outcome.killed = true;
        } else if (line.rfind("+++ exited with ", 0) == 0) {
            outcome.exitStatus = std::stoi(line.substr(16));
        } else if (line.rfind("---", 0) != 0 && line.rfind("+++", 0) != 0) {
            const size_t paren = line.find('(');
            if (paren != std::string::npos && paren > 0) outcome.calls.push_back(line.substr(0, paren));
        }
    }
    outcome.traced = outcome.killed || outcome.exitStatus >= 0;
}

}  // namespace

unsigned probeUid() { return geteuid() == 0 ? nobody : geteuid(); }
unsigned probeGid() { return geteuid() == 0 ? nobody : getegid(); }

Outcome runProbe(const std::string& workDir, const std::vector<std::string>& args,
                 const std::vector<std::string>& rules) {
    const std::string tracePath = workDir + "/.trace", errorPath = workDir + "/.errors";
    std::vector<std::string> command{"strace", "-q", "-o", tracePath};
    for (const std::string& rule : rules) {
        command.push_back("-e");
        command.push_back(rule);
    }
    command.push_back(STORAGE_PROBE);
    command.insert(command.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& word : command) argv.push_back(word.data());
    argv.push_back(nullptr);

    unlink(tracePath.c_str());
    const pid_t child = fork();
    if (child == 0) {
        const int errors = open(errorPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (errors < 0 || dup2(errors, 2) < 0 || chdir(workDir.c_str()) != 0) _exit(120);
        if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(nobody) != 0 || setuid(nobody) != 0))
            _exit(121);
        // The leak checker of a sanitized build cannot run under ptrace; the probe's leaks are not the point.
        const char* asan = std::getenv("ASAN_OPTIONS");
        setenv("ASAN_OPTIONS", (std::string(asan ? asan : "") + ":detect_leaks=0").c_str(), 1);
        // The same memory layout at every run: a sanitized build's start otherwise makes a number of
        // system calls that varies with where the system placed the program, and a kill meant for the
        // n-th call of a kind would land elsewhere.
        personality(ADDR_NO_RANDOMIZE);
        execvp(argv[0], argv.data());
        _exit(122);
    }
    Outcome outcome;
    if (child < 0) return outcome;
    // A probe's step takes milliseconds; one that hangs is stopped, and reads as not traced.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            outcome.errors = "the probe did not end within 20 s";
            return outcome;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    readTrace(tracePath, outcome);
    outcome.errors += readAll(errorPath);
    if (WIFEXITED(status) && WEXITSTATUS(status) >= 120)
        outcome.errors += "strace could not be started (status " + std::to_string(WEXITSTATUS(status)) + ")";
    return outcome;
}

size_t firstStepCall(const Outcome& outcome) {
    for (size_t i = 0; i < outcome.calls.size(); ++i)
        if (outcome.calls[i] == "getppid") return i + 1;
    return outcome.calls.size();
}

bool straceWorks(const std::string& workDir, std::string& why) {
    const Outcome outcome = runProbe(workDir, {"none", "", "", ""});
    if (outcome.traced && outcome.exitStatus == 2) return true;
    why = outcome.errors.empty() ? "strace traced nothing" : outcome.errors;
    return false;
}

}  // namespace traced
