// Ending the program when it is told to stop from outside: the system's stop signals, or the X server
// going away.
#pragma once

// From now on SIGTERM, SIGHUP and SIGINT, and the loss of the X connection, end the program as closing
// the main window does: its close handler runs once (a failure it raises is written to standard error,
// since no box can be shown any more), then the program ends with status 0, whatever it was doing.
void InstallShutdownHandlers();
