/* The same-window floor: the program's start view written directly in plain GTK 2, with the same
 * widgets, fonts, pictures, icon and colors, and no form reader or component library. The benchmarks
 * measure the program against it, and check that both show the same pixels. */
#include <gtk/gtk.h>

#include "mainicon_ico.h"
#include "picture.h"
#include "start_view.h"

/* The 456 ms timer runs from start-up on; it steers the choice of the questions. */
static gboolean tick(gpointer count) {
    ++*(int*)count;
    return TRUE;
}

int main(int argc, char** argv) {
    gtk_init(&argc, &argv);
    GdkPixbuf* icon = decodePicture(mainicon_ico, mainicon_ico_size);
    gtk_window_set_default_icon(icon);
    g_object_unref(icon);

    GtkWidget* window = startViewNew("Window floor.");
    g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), NULL);
    static int ticks;
    g_timeout_add(456, tick, &ticks);
    gtk_widget_show(window);
    gtk_main();
    return 0;
}
