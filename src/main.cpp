// The main block: registers the icon, initialises the application, creates the main window and runs.
#include "Unit1.h"

int main() { return RunMainBlock(); }
