// The main block's steps: the icon registered, the application initialised, the main window created
// from its form description, then the event loop until the program is told to end.
#include <cstdio>

#include "Unit1.h"
#include "components/displayable.h"

int RunMainBlock() {
    RegisterMainIcon();
    Application->Initialize();
    try {
        Application->CreateForm(Form1);
    } catch (const std::exception& error) {
        // A form description the program cannot build from is a damaged program: nothing can be shown.
        std::fprintf(stderr, "tivolane: impossible de construire la fenêtre : %s\n",
                     displayable(messageOf(error)).c_str());
        return 1;
    }
    Application->Run();
    return 0;
}
