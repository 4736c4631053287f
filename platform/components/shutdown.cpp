// Ending the program when it is told to stop from outside: the close handler runs once, then the
// process ends.
#include "components/shutdown.h"

#include <gdk/gdkx.h>
#include <glib-unix.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <exception>

#include "components/displayable.h"
#include "components/forms.h"

namespace {
bool closing = false;

[[noreturn]] void closeAndEnd() {
    // The close handler may touch the window once more (a save reloads the player file): with the X
    // server gone that calls back here, by which time the file is written, so the program just ends.
    if (!closing) {
        closing = true;
        if (TForm* form = Application->MainForm(); form && form->OnClose) {
            TCloseAction action = TCloseAction::caFree;
            try {
                form->OnClose(form, action);
            } catch (const std::exception& error) {
                std::fprintf(stderr, "tivolane: %s\n", displayable(messageOf(error)).c_str());
            }
        }
    }
    std::fflush(nullptr);
    _exit(0);
}

gboolean onStopSignal(gpointer) { closeAndEnd(); }

int onDisplayLost(Display*) { closeAndEnd(); }
}  // namespace

void InstallShutdownHandlers() {
    // Delivered by the event loop, nested ones (an open message box) included, between two events.
    for (int signal : {SIGTERM, SIGHUP, SIGINT}) g_unix_signal_add(signal, onStopSignal, nullptr);
    XSetIOErrorHandler(onDisplayLost);
}
