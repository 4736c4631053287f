// The driver's event loop: the toolkit's main loop run one iteration at a time.
#include "event_loop.h"

#include <gtk/gtk.h>

#include <chrono>

namespace driver {

namespace {
using Clock = std::chrono::steady_clock;

Clock::time_point deadlineIn(int ms) { return Clock::now() + std::chrono::milliseconds(ms); }

// One pending event, or a short wait when there is none.
void runOneOrWait() {
    if (gtk_events_pending()) gtk_main_iteration_do(FALSE);
    else g_usleep(1000);
}
}  // namespace

void pump() {
    while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
}

bool runUntil(const std::function<bool()>& done, int limitMs) {
    const auto deadline = deadlineIn(limitMs);
    while (!done()) {
        if (Clock::now() > deadline) return false;
        runOneOrWait();
    }
    return true;
}

void runFor(int ms) {
    const auto deadline = deadlineIn(ms);
    while (Clock::now() < deadline) runOneOrWait();
}

bool settleWindow(int limitMs) {
    const auto deadline = deadlineIn(limitMs);
    for (;;) {
        gdk_window_process_all_updates();
        // After the sync, every event the server sent for what was asked of it is in the queue: an
        // exposure of a window just mapped or uncovered, a configure, a map.
        gdk_flush();
        if (!gtk_events_pending()) return true;
        if (Clock::now() > deadline) return false;
        pump();
    }
}

}  // namespace driver
