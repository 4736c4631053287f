/* Watches a program's window from outside, the same way for every program measured:
 *
 *   xprobe launch TITLE X,Y,RRGGBB... -- PROGRAM [ARG]...
 *       starts PROGRAM, waits for a shown top-level window titled TITLE, then for the first frame in which
 *       every listed pixel (window coordinates) has its color; prints
 *       "PID WINDOW MILLISECONDS CPU_MS LIVE_THREADS_MS STAT_MS": the wall time from the start, and the
 *       CPU time the program used until then (see "cpu"), then waits for PROGRAM to end and exits with
 *       its status.
 *   xprobe wait WINDOW TIMEOUT_MS X,Y,RRGGBB...
 *       exits 0 once every listed pixel has its color, 1 when the time runs out.
 *   xprobe pixel WINDOW X Y
 *       prints the color of one pixel as RRGGBB.
 *   xprobe cpu PID
 *       prints "CPU_MS LIVE_THREADS_MS STAT_MS": the CPU time of every thread the process had, ended
 *       ones included, to the nanosecond; that of the threads still alive; and /proc/PID/stat's count of
 *       the same in clock ticks.
 *   xprobe grab WINDOW X Y WIDTH HEIGHT FILE.ppm
 *       writes a rectangle of the window (window coordinates) as a binary PPM file.
 *   xprobe compare A.ppm B.ppm
 *       prints the first differing pixels as "X,Y AAAAAA BBBBBB", then "N differing pixels".
 *   xprobe answers WINDOW REFS WARMUP COUNT
 *       in a running round, answers WARMUP + COUNT questions right, each read off the window (REFS: a
 *       directory of the scale images as binary PPM files), typed and entered with XTest; prints the
 *       COUNT timed ones in milliseconds, from the Return press to the last rectangle drawn (XDamage).
 */
#define _POSIX_C_SOURCE 200809L
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include "answers.h"
#include "cpu.h"
#include "shot.h"

#define MAX_PIXELS 16
/* The pause between two looks: short against the times measured, long enough not to flood the server. */
#define POLL_NS 200000L

struct pixel {
    int x, y;
    unsigned long rgb;
};

static int ignoreErrors(Display* display, XErrorEvent* error) {
    (void)display;
    (void)error;
    return 0;
}

static double nowMs(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

static void breathe(void) {
    struct timespec t = {0, POLL_NS};
    nanosleep(&t, NULL);
}

static int parsePixels(int count, char** args, struct pixel* pixels) {
    if (count < 1 || count > MAX_PIXELS) return -1;
    for (int i = 0; i < count; ++i)
        if (sscanf(args[i], "%d,%d,%lx", &pixels[i].x, &pixels[i].y, &pixels[i].rgb) != 3) return -1;
    return count;
}

/* The color of a pixel, or -1 while the window cannot be read (not mapped yet). */
static long readPixel(Display* display, Window window, int x, int y) {
    XImage* image = XGetImage(display, window, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image) return -1;
    long value = (long)(XGetPixel(image, 0, 0) & 0xFFFFFF);
    XDestroyImage(image);
    return value;
}

static int allMatch(Display* display, Window window, const struct pixel* pixels, int count) {
    for (int i = 0; i < count; ++i)
        if (readPixel(display, window, pixels[i].x, pixels[i].y) != (long)pixels[i].rgb) return 0;
    return 1;
}

/* A viewable child of the root window whose title is TITLE, or 0. */
static Window findShown(Display* display, const char* title) {
    Window root, parent, *children = NULL, found = 0;
    unsigned count = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) return 0;
    for (unsigned i = 0; i < count && !found; ++i) {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(display, children[i], &attributes) || attributes.map_state != IsViewable)
            continue;
        char* name = NULL;
        if (XFetchName(display, children[i], &name) && name) {
            if (strcmp(name, title) == 0) found = children[i];
            XFree(name);
        }
    }
    if (children) XFree(children);
    return found;
}

static int launch(int argc, char** argv) {
    int separator = 0;
    for (int i = 3; i < argc; ++i)
        if (strcmp(argv[i], "--") == 0) separator = i;
    struct pixel pixels[MAX_PIXELS];
    int count = separator ? parsePixels(separator - 3, argv + 3, pixels) : -1;
    if (count < 0 || separator + 1 >= argc) return 2;
    Display* display = XOpenDisplay(NULL);
    if (!display) return 2;

    double start = nowMs();
    pid_t pid = fork();
    if (pid == 0) {
        execvp(argv[separator + 1], argv + separator + 1);
        _exit(127);
    }
    Window window = 0;
    while (!(window = findShown(display, argv[2]))) {
        if (waitpid(pid, NULL, WNOHANG) == pid) return 3;
        breathe();
    }
    while (!allMatch(display, window, pixels, count)) {
        if (waitpid(pid, NULL, WNOHANG) == pid) return 3;
        breathe();
    }
    double elapsed = nowMs() - start;
    struct cpuTimes cpu;
    if (readCpuTimes(pid, &cpu) != 0) return 3;
    printf("%d %lu %.2f %.3f %.3f %.0f\n", (int)pid, (unsigned long)window, elapsed, cpu.totalMs,
           cpu.liveThreadsMs, cpu.statMs);
    fflush(stdout);
    fclose(stdout);
    XCloseDisplay(display);
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

static int waitFor(int argc, char** argv) {
    struct pixel pixels[MAX_PIXELS];
    int count = parsePixels(argc - 4, argv + 4, pixels);
    Display* display = XOpenDisplay(NULL);
    if (count < 0 || !display) return 2;
    Window window = strtoul(argv[2], NULL, 0);
    double deadline = nowMs() + atof(argv[3]);
    while (!allMatch(display, window, pixels, count)) {
        if (nowMs() > deadline) return 1;
        breathe();
    }
    return 0;
}

static int printPixel(char** argv) {
    Display* display = XOpenDisplay(NULL);
    if (!display) return 2;
    long value = readPixel(display, strtoul(argv[2], NULL, 0), atoi(argv[3]), atoi(argv[4]));
    if (value < 0) return 1;
    printf("%06lX\n", (unsigned long)value);
    return 0;
}

static int printCpu(char** argv) {
    struct cpuTimes cpu;
    if (readCpuTimes((pid_t)atoi(argv[2]), &cpu) != 0) return 1;
    printf("%.3f %.3f %.0f\n", cpu.totalMs, cpu.liveThreadsMs, cpu.statMs);
    return 0;
}

static int grab(char** argv) {
    Display* display = XOpenDisplay(NULL);
    if (!display) return 2;
    return grabToFile(display, strtoul(argv[2], NULL, 0), atoi(argv[3]), atoi(argv[4]), atoi(argv[5]),
                      atoi(argv[6]), argv[7]) == 0
               ? 0
               : 1;
}

int main(int argc, char** argv) {
    XSetErrorHandler(ignoreErrors);
    if (argc >= 6 && strcmp(argv[1], "launch") == 0) return launch(argc, argv);
    if (argc >= 5 && strcmp(argv[1], "wait") == 0) return waitFor(argc, argv);
    if (argc == 5 && strcmp(argv[1], "pixel") == 0) return printPixel(argv);
    if (argc == 3 && strcmp(argv[1], "cpu") == 0) return printCpu(argv);
    if (argc == 8 && strcmp(argv[1], "grab") == 0) return grab(argv);
    if (argc == 4 && strcmp(argv[1], "compare") == 0) return compareFiles(argv[2], argv[3]);
    if (argc == 6 && strcmp(argv[1], "answers") == 0) {
        Display* display = XOpenDisplay(NULL);
        if (!display) return 2;
        return timeAnswers(display, strtoul(argv[2], NULL, 0), argv[3], atoi(argv[4]), atoi(argv[5]));
    }
    fprintf(stderr, "usage: see the head of xprobe.c\n");
    return 2;
}
