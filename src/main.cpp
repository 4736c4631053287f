// The main block: registers the icon, initialises the application, creates the main window and runs.
#include <cstdio>

#include "Unit1.h"

int main() {
    RegisterMainIcon();
    Application->Initialize();
    try {
        Application->CreateForm(Form1);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "tivolane: cannot build the main window: %s\n", error.what());
        return 1;
    }
    Application->Run();
    return 0;
}
