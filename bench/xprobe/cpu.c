/* CPU time of another process. The scheduler counts every thread's run time in nanoseconds
 * (/proc/PID/task/TID/schedstat); a thread that ends adds its count to its thread group, where
 * /proc/PID/task no longer shows it. The process's CPU-time clock is that group sum plus the live
 * threads' counts, to the nanosecond; /proc/PID/stat gives the same sum, in clock ticks. */
#define _POSIX_C_SOURCE 200809L
#include "cpu.h"

#include <dirent.h>
#include <stdio.h>
#include <time.h>
#include <unistd.h>

static double liveThreadsMs(pid_t pid) {
    char path[64];
    snprintf(path, sizeof path, "/proc/%d/task", (int)pid);
    DIR* tasks = opendir(path);
    if (!tasks) return -1;
    double total = 0;
    struct dirent* task;
    while ((task = readdir(tasks))) {
        if (task->d_name[0] == '.') continue;
        char statPath[96];
        snprintf(statPath, sizeof statPath, "/proc/%d/task/%.24s/schedstat", (int)pid, task->d_name);
        FILE* file = fopen(statPath, "r");
        unsigned long long ns = 0;
        if (file && fscanf(file, "%llu", &ns) == 1) total += ns / 1e6;
        if (file) fclose(file);
    }
    closedir(tasks);
    return total;
}

/* utime + stime (the whole thread group, ended threads included) and cutime + cstime, in ticks. */
static int statTicks(pid_t pid, unsigned long long* own, unsigned long long* children) {
    char path[64], line[1024];
    snprintf(path, sizeof path, "/proc/%d/stat", (int)pid);
    FILE* file = fopen(path, "r");
    if (!file) return -1;
    size_t length = fread(line, 1, sizeof line - 1, file);
    fclose(file);
    line[length] = '\0';
    /* The command name in brackets may hold blanks: the fields that follow start after the last ')'. */
    char* rest = NULL;
    for (char* p = line; *p; ++p)
        if (*p == ')') rest = p + 1;
    unsigned long long utime, stime;
    long long cutime, cstime;
    if (!rest || sscanf(rest, " %*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %llu %llu %lld %lld", &utime,
                        &stime, &cutime, &cstime) != 4)
        return -1;
    *own = utime + stime;
    *children = (unsigned long long)(cutime + cstime);
    return 0;
}

int readCpuTimes(pid_t pid, struct cpuTimes* times) {
    clockid_t clock;
    struct timespec t;
    unsigned long long own, children;
    if (clock_getcpuclockid(pid, &clock) != 0 || clock_gettime(clock, &t) != 0) return -1;
    double live = liveThreadsMs(pid);
    if (live < 0 || statTicks(pid, &own, &children) != 0) return -1;
    double msPerTick = 1e3 / sysconf(_SC_CLK_TCK);
    times->totalMs = t.tv_sec * 1e3 + t.tv_nsec / 1e6 + children * msPerTick;
    times->liveThreadsMs = live;
    times->statMs = (own + children) * msPerTick;
    return 0;
}
