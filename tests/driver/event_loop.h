// The event loop as a driver runs it: every pending event, until a condition holds, or until the
// window's repaints have reached the X server.
#pragma once
#include <functional>

namespace driver {
// Runs every pending event, without waiting.
void pump();
// Runs events, waiting for them, until done() holds or limitMs has passed; returns done().
bool runUntil(const std::function<bool()>& done, int limitMs = 5000);
// Runs events for that long, whatever happens: for a real clock's sake only.
void runFor(int ms);
// Paints every pending update, lets the X server catch up (XSync) and runs what it sent back, until
// nothing is left pending after a sync; false when that has not happened within limitMs.
bool settleWindow(int limitMs = 10000);
}  // namespace driver
