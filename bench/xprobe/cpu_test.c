/* Checks the probe's CPU count on a child process that burns 100 ms of CPU, in its main thread or in a
 * thread that ends before the count: every thread's time is counted, the ended one's included, and
 * /proc/PID/stat agrees within its clock ticks. */
#define _POSIX_C_SOURCE 200809L
#include <pthread.h>
#include <signal.h>
#include <stdio.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include "cpu.h"

#define BURN_MS 100.0

static void* burn(void* unused) {
    struct timespec t;
    do clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    while (t.tv_sec * 1e3 + t.tv_nsec / 1e6 < BURN_MS);
    return unused;
}

/* Burns in the main thread or in a thread that has ended, then stops itself, so that its counts stand
 * still while they are read. */
static void child(int inThread) {
    if (inThread) {
        pthread_t thread;
        pthread_create(&thread, NULL, burn, NULL);
        pthread_join(thread, NULL);
    } else {
        burn(NULL);
    }
    raise(SIGSTOP);
    _exit(0);
}

static int check(const char* what, int inThread) {
    pid_t pid = fork();
    if (pid == 0) child(inThread);
    int status = 0;
    int failed = waitpid(pid, &status, WUNTRACED) != pid || !WIFSTOPPED(status);
    struct cpuTimes cpu = {0};
    failed = failed || readCpuTimes(pid, &cpu) != 0;
    kill(pid, SIGKILL);
    waitpid(pid, NULL, 0);
    double tick = 1e3 / sysconf(_SC_CLK_TCK);
    /* The count of the burning thread, and nothing like it elsewhere once it has ended. */
    double liveAtLeast = inThread ? 0 : BURN_MS, liveAtMost = inThread ? BURN_MS / 2 : cpu.totalMs;
    if (failed || cpu.totalMs < BURN_MS || cpu.totalMs > 3 * BURN_MS || cpu.liveThreadsMs < liveAtLeast ||
        cpu.liveThreadsMs > liveAtMost || cpu.statMs < cpu.totalMs - 2 * tick - 1 ||
        cpu.statMs > cpu.totalMs + 1) {
        fprintf(stderr,
                "%s: counted %.3f ms, live threads %.3f ms, /proc/PID/stat %.0f ms, for %.0f ms burnt\n",
                what, cpu.totalMs, cpu.liveThreadsMs, cpu.statMs, BURN_MS);
        return 1;
    }
    printf("%s: counted %.3f ms (live threads %.3f ms, /proc/PID/stat %.0f ms)\n", what, cpu.totalMs,
           cpu.liveThreadsMs, cpu.statMs);
    return 0;
}

int main(void) {
    static const struct {
        const char* what;
        int inThread;
    } cases[] = {{"burnt by the main thread", 0}, {"burnt by a thread that has ended", 1}};
    int failures = 0;
    for (unsigned i = 0; i < sizeof cases / sizeof cases[0]; ++i)
        failures += check(cases[i].what, cases[i].inThread);
    return failures ? 1 : 0;
}
