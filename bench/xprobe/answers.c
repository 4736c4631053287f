/* Right answers timed from outside, as a pupil waits for them. For each question the number is read off
 * the window as a pupil reads it (which scale image the labels show, where the marker stands), typed
 * with XTest, and the Return key pressed; the answer's time runs from the press to the last rectangle
 * the X server reports drawn (XDamage) before the window falls quiet. The round clock's own ticks are
 * left out: an answer during which the gauge's bar moved is not counted, and is asked again. */
#define _POSIX_C_SOURCE 200809L
#include "answers.h"

#include <X11/XKBlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>
#include <X11/Xutil.h>

#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include "shot.h"

/* Window coordinates: the client area lies under the 25-pixel menu bar. */
#define CLIENT_Y 25
#define SCALE_X 72
#define SCALE_Y (CLIENT_Y + 59)
#define LABEL_TOP 192 /* the label slots of positions 2, 7 and 12, in the scale image's rows */
#define LABEL_ROWS 39
#define LABEL_WIDTH 76
#define MARKER_ROW (CLIENT_Y + 66 + 14) /* across the left half of the marker's blue triangle */
#define MARKER_FIRST 64
#define MARKER_STEP 48
#define GAUGE_X 831
#define GAUGE_Y (CLIENT_Y + 16)
#define GAUGE_W 120
#define GAUGE_H 474
#define ANSWER_X 335 /* the answer box */
#define ANSWER_Y (CLIENT_Y + 368)
#define ANSWER_W 141
#define ANSWER_H 71
#define WRONG_X 372 /* where "NON" shows after a wrong answer, in red */
#define WRONG_Y (CLIENT_Y + 449)
/* No rectangle for this long: the repaint is over. Far below the 400 ms after which the program draws
 * the scale image again, and the 800 ms of the round clock. */
#define QUIET_MS 40
#define SCALES 20

static const int scaleStarts[SCALES] = {1, 3, 8, 13, 18, 23, 28, 33, 38, 43,
                                        48, 53, 58, 63, 68, 73, 78, 83, 88, 93};
static const int labelSlots[3] = {98, 336, 573};

typedef struct {
    int width, height;
    unsigned char* rgb;
} Reference;

typedef struct {
    Display* display;
    Window window;
    int damageEvent;
    Reference refs[SCALES];
} Prober;

static double nowMs(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

static int within(int x, int y, int left, int top, int width, int height) {
    return x >= left && x < left + width && y >= top && y < top + height;
}

/* Rectangles drawn until the window has been quiet for quietMs, or until deadline (then -1); the
 * arrival time of the last one in *last, and in *outsideGauge whether any lay outside the gauge. */
static int collect(Prober* p, double quietMs, double deadline, double* last, int* outsideGauge, int* count) {
    int fd = ConnectionNumber(p->display);
    double lastEvent = nowMs();
    for (;;) {
        while (XPending(p->display)) {
            XEvent event;
            XNextEvent(p->display, &event);
            if (event.type != p->damageEvent + XDamageNotify) continue;
            const XDamageNotifyEvent* damage = (const XDamageNotifyEvent*)&event;
            lastEvent = *last = nowMs();
            ++*count;
            if (!within(damage->area.x, damage->area.y, GAUGE_X, GAUGE_Y, GAUGE_W, GAUGE_H))
                *outsideGauge = 1;
        }
        double now = nowMs();
        if (now - lastEvent >= quietMs) return 0;
        if (now > deadline) return -1;
        struct pollfd wait = {fd, POLLIN, 0};
        poll(&wait, 1, (int)(quietMs - (now - lastEvent)) + 1);
    }
}

static XImage* grab(Prober* p, int x, int y, int width, int height) {
    return XGetImage(p->display, p->window, x, y, width, height, AllPlanes, ZPixmap);
}

static void rgbOf(XImage* image, int x, int y, int* r, int* g, int* b) {
    unsigned long pixel = XGetPixel(image, x, y);
    *r = (pixel >> 16) & 0xFF;
    *g = (pixel >> 8) & 0xFF;
    *b = pixel & 0xFF;
}

static int close12(int r, int g, int b, int R, int G, int B) {
    return abs(r - R) <= 12 && abs(g - G) <= 12 && abs(b - B) <= 12;
}

/* The number the question asks, read off the window as the end-to-end tests read it; -1 when the
 * window shows no question. */
static int readQuestion(Prober* p) {
    XImage* labels = grab(p, SCALE_X, SCALE_Y + LABEL_TOP, 720, LABEL_ROWS);
    XImage* marker = grab(p, 0, MARKER_ROW, 860, 1);
    int number = -1;
    if (labels && marker) {
        long best = -1, second = -1;
        int bestScale = -1;
        for (int k = 0; k < SCALES; ++k) {
            const Reference* ref = &p->refs[k];
            long total = 0;
            for (int s = 0; s < 3; ++s)
                for (int row = 0; row < LABEL_ROWS; ++row)
                    for (int x = labelSlots[s]; x < labelSlots[s] + LABEL_WIDTH; ++x) {
                        int r, g, b;
                        rgbOf(labels, x, row, &r, &g, &b);
                        const unsigned char* q = ref->rgb + ((size_t)(LABEL_TOP + row) * ref->width + x) * 3;
                        total += abs(r - q[0]) + abs(g - q[1]) + abs(b - q[2]);
                    }
            if (best < 0 || total < best) {
                second = best;
                best = total;
                bestScale = k;
            } else if (second < 0 || total < second) {
                second = total;
            }
        }
        int left = -1;
        for (int x = 0; x < 860 && left < 0; ++x) {
            int r, g, b;
            rgbOf(marker, x, 0, &r, &g, &b);
            if (close12(r, g, b, 130, 149, 238)) left = x;
        }
        if (best != second && left >= 0) {
            int q = (left - MARKER_FIRST + MARKER_STEP / 2) / MARKER_STEP;
            number = bestScale == 0 ? q - 2 : scaleStarts[bestScale] + q;
        }
    }
    if (labels) XDestroyImage(labels);
    if (marker) XDestroyImage(marker);
    return number;
}

/* The gauge bar's top row, or GAUGE_H when no bar shows: it moves only when the round clock ticks. */
static int barTop(Prober* p) {
    XImage* column = grab(p, GAUGE_X + 5, GAUGE_Y, 1, GAUGE_H);
    int top = GAUGE_H;
    for (int y = 2; column && y < GAUGE_H - 2 && top == GAUGE_H; ++y) {
        int r, g, b;
        rgbOf(column, 0, y, &r, &g, &b);
        if (close12(r, g, b, 0, 255, 0) || close12(r, g, b, 255, 0, 0)) top = y;
    }
    if (column) XDestroyImage(column);
    return top;
}

/* Columns of a rectangle of the window that hold a color. */
static int columnsOf(Prober* p, int x0, int y0, int width, int height, int R, int G, int B) {
    XImage* image = grab(p, x0, y0, width, height);
    int count = 0;
    for (int x = 0; image && x < width; ++x)
        for (int y = 0; y < height; ++y) {
            int r, g, b;
            rgbOf(image, x, y, &r, &g, &b);
            if (close12(r, g, b, R, G, B)) {
                ++count;
                break;
            }
        }
    if (image) XDestroyImage(image);
    return count;
}

/* The answer box's blue: digits take many columns, the blinking caret three at most. */
static int answerColumns(Prober* p) { return columnsOf(p, ANSWER_X, ANSWER_Y, ANSWER_W, ANSWER_H, 0, 0, 255); }

static void key(Prober* p, KeySym symbol, int down) {
    XTestFakeKeyEvent(p->display, XKeysymToKeycode(p->display, symbol), down, CurrentTime);
    XFlush(p->display);
}

/* Types the number and waits until the answer box has shown it. */
static int typeNumber(Prober* p, int number) {
    char digits[16];
    snprintf(digits, sizeof digits, "%d", number);
    for (const char* d = digits; *d; ++d) {
        key(p, XK_0 + (*d - '0'), True);
        key(p, XK_0 + (*d - '0'), False);
    }
    XSync(p->display, False);
    double deadline = nowMs() + 2000, last = 0;
    int outside = 0, count = 0;
    while (answerColumns(p) < 8) {
        if (nowMs() > deadline) return -1;
        struct timespec pause = {0, 1000000L};
        nanosleep(&pause, NULL);
    }
    return collect(p, QUIET_MS, deadline, &last, &outside, &count);
}

static int loadReferences(Prober* p, const char* refs) {
    for (int k = 0; k < SCALES; ++k) {
        char path[4096];
        snprintf(path, sizeof path, "%s/%dp.ppm", refs, scaleStarts[k]);
        Reference* ref = &p->refs[k];
        ref->rgb = readPpm(path, &ref->width, &ref->height);
        if (!ref->rgb || ref->width != 720 || ref->height != 270) {
            fprintf(stderr, "xprobe: %s is no 720 x 270 scale image\n", path);
            return -1;
        }
    }
    return 0;
}

int timeAnswers(Display* display, Window window, const char* refs, int warmup, int count) {
    Prober p = {display, window, 0, {{0}}};
    int damageError;
    if (!XDamageQueryExtension(display, &p.damageEvent, &damageError)) {
        fprintf(stderr, "xprobe: the X server has no DAMAGE extension\n");
        return 2;
    }
    int xtest[4];
    if (!XTestQueryExtension(display, &xtest[0], &xtest[1], &xtest[2], &xtest[3])) {
        fprintf(stderr, "xprobe: the X server has no XTEST extension\n");
        return 2;
    }
    if (loadReferences(&p, refs) != 0) return 2;
    XDamageCreate(display, window, XDamageReportRawRectangles);
    XSync(display, False);

    int status = 0, timed = 0, skipped = 0;
    while (timed < count && status == 0) {
        double deadline = nowMs() + 3000, last = 0;
        int outside = 0, events = 0;
        /* What the last answer left to come (the scale image drawn again 400 ms later) has come. */
        if (collect(&p, 450, deadline, &last, &outside, &events) != 0) {
            fprintf(stderr, "xprobe: the window never fell quiet\n");
            status = 1;
            break;
        }
        /* Two ticks or less before the round's end: no question can be asked through. */
        if (barTop(&p) <= GAUGE_H + 2 - GAUGE_H * 98 / 100) {
            status = 3;
            break;
        }
        int number = readQuestion(&p);
        if (number < 0) {
            fprintf(stderr, "xprobe: no question can be read off the window\n");
            status = 1;
            break;
        }
        if (typeNumber(&p, number) != 0) {
            fprintf(stderr, "xprobe: the answer box did not show %d\n", number);
            status = 1;
            break;
        }
        int barBefore = barTop(&p);
        last = 0, outside = 0, events = 0;
        double pressed = nowMs();
        key(&p, XK_Return, True);
        int quiet = collect(&p, QUIET_MS, pressed + 2000, &last, &outside, &events);
        key(&p, XK_Return, False);
        if (quiet != 0 || !outside) {
            fprintf(stderr, "xprobe: the answer %d changed nothing on the screen\n", number);
            status = 1;
            break;
        }
        /* Taken as right: no "NON", and the box is empty for the next question. */
        if (columnsOf(&p, WRONG_X, WRONG_Y, 90, 40, 255, 0, 0) > 10 || answerColumns(&p) > 3) {
            fprintf(stderr, "xprobe: the answer %d was not taken as right\n", number);
            status = 1;
            break;
        }
        if (barTop(&p) != barBefore) {
            ++skipped;  // the round clock ticked meanwhile
            continue;
        }
        if (warmup > 0) {
            --warmup;
            continue;
        }
        printf("%.3f\n", last - pressed);
        fflush(stdout);
        ++timed;
    }
    fprintf(stderr, "xprobe: %d answers timed, %d left out for a tick of the round clock\n", timed, skipped);
    for (int k = 0; k < SCALES; ++k) free(p.refs[k].rgb);
    return status;
}
