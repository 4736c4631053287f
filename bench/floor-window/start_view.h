/* The program's main window as it is right after start-up: the entry panel over the play view. */
#pragma once
#include <gtk/gtk.h>

/* Builds the window with every control at its place, hidden ones included; the caller shows it. */
GtkWidget* startViewNew(const char* title);
