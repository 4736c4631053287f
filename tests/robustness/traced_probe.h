// Runs the storage probe (probe/storage_probe.cpp) under strace, which can stop it with SIGKILL at any
// one of its system calls or make a call fail, and reads back what strace saw.
#pragma once
#include <string>
#include <vector>

namespace traced {

struct Outcome {
    bool traced = false;  // strace ran the probe to its end or its kill
    bool killed = false;  // an injected SIGKILL ended it
    int exitStatus = -1;  // its exit status, when it ended by itself
    // The names of the system calls it made, in order, from its start; the one killed is the last.
    std::vector<std::string> calls;
    std::string errors;  // what strace and the probe wrote on standard error
};

// Runs `storage_probe step dir name content` in workDir, as the ordinary user nobody when this is
// root (workDir and what the probe touches must be that user's then). Each rule is given to strace as
// -e rule ("inject=linkat:error=EPERM", "inject=pwrite64:signal=KILL:when=1").
Outcome runProbe(const std::string& workDir, const std::vector<std::string>& args,
                 const std::vector<std::string>& rules = {});

// The position of the probe's first system call of its step in outcome.calls: just after its marker.
// calls.size() when there is no marker.
size_t firstStepCall(const Outcome& outcome);

// Whether strace can trace a program here; the reason in `why` when not.
bool straceWorks(const std::string& workDir, std::string& why);

// The uid and gid the probe runs with.
unsigned probeUid();
unsigned probeGid();

}  // namespace traced
