// The real program started in-process for the benchmarks by the driver (tests/driver), with message
// boxes answered at once, and a round set up for them.
#pragma once

namespace benchprogram {
// Starts the program in a fresh temporary working directory and waits until its window is on the
// screen and painted; ends the process when it cannot.
void start();
// Sets up a round at the given level and presses the start button, so a real question is asked. The
// round clock is stopped again: the benchmarks time single steps, not the end of a round.
void startRound(int level);
}  // namespace benchprogram
