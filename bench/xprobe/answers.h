/* Right answers timed as a pupil waits for them: from the Return key to the last change on the screen. */
#pragma once
#include <X11/Xlib.h>

/* During a running round in WINDOW, answers WARMUP + COUNT questions right, reading each number off the
 * screen (REFS: the scale images as binary PPM files, 1p.ppm to 93p.ppm), and prints the COUNT timed
 * ones, one a line in milliseconds. 0 when all were answered right, 3 when the round came to its end
 * first (those timed were right). */
int timeAnswers(Display* display, Window window, const char* refs, int warmup, int count);
