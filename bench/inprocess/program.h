// The real program started in-process for the benchmarks: the main window built from its form
// description and shown, in a fresh temporary working directory, with message boxes answered at once.
#pragma once

namespace benchprogram {
// Builds and shows Form1 as the main block does, and waits until it is on the screen and painted.
void start();
// Runs every pending event.
void pump();
// Lets the event loop run for a while.
void runFor(int ms);
// Sets up a round at the given level and presses the start button, so a real question is asked. The
// round clock is stopped again: the benchmarks time single steps, not the end of a round.
void startRound(int level);
}  // namespace benchprogram
