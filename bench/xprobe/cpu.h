/* CPU time of another process, read from the kernel. */
#pragma once
#include <sys/types.h>

struct cpuTimes {
    double totalMs;       /* every thread the process had, ended ones included, and its waited-for children */
    double liveThreadsMs; /* the threads still alive only */
    double statMs;        /* /proc/PID/stat utime + stime + cutime + cstime, in clock ticks: a cross-check */
};

/* 0 on success, -1 when the process cannot be read. */
int readCpuTimes(pid_t pid, struct cpuTimes* times);
