/* The least GTK 2 program that does what Tivolane's start-up must do: a 971 x 521 client area under a
 * two-menu menu bar, a GtkFixed, and one 720 x 270 PNG linked into the binary, decoded from memory and
 * shown in a GtkImage. The benchmarks measure the program against it. */
#include <gtk/gtk.h>

#include "floor_picture.h"

static GtkWidget* menuWithItems(const char* title, const char* const* items) {
    GtkWidget* top = gtk_menu_item_new_with_label(title);
    GtkWidget* menu = gtk_menu_new();
    for (; *items; ++items) gtk_menu_shell_append(GTK_MENU_SHELL(menu), gtk_menu_item_new_with_label(*items));
    gtk_menu_item_set_submenu(GTK_MENU_ITEM(top), menu);
    return top;
}

static GdkPixbuf* decodePicture(void) {
    GError* error = NULL;
    GdkPixbufLoader* loader = gdk_pixbuf_loader_new();
    gboolean ok = gdk_pixbuf_loader_write(loader, floor_picture, floor_picture_size, &error) &&
                  gdk_pixbuf_loader_close(loader, &error);
    GdkPixbuf* pixbuf = ok ? g_object_ref(gdk_pixbuf_loader_get_pixbuf(loader)) : NULL;
    if (!ok) {
        g_printerr("floor: cannot decode the picture: %s\n", error ? error->message : "unknown format");
        if (error) g_error_free(error);
    }
    g_object_unref(loader);
    return pixbuf;
}

int main(int argc, char** argv) {
    static const char* const fileItems[] = {"Niveau précédent", "Niveau suivant", "Changer de joueur",
                                            "Quitter", NULL};
    static const char* const infoItems[] = {"A propos ...", NULL};
    gtk_init(&argc, &argv);

    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(window), "Floor.");
    gtk_window_set_position(GTK_WINDOW(window), GTK_WIN_POS_CENTER);
    g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), NULL);

    GtkWidget* box = gtk_vbox_new(FALSE, 0);
    gtk_container_add(GTK_CONTAINER(window), box);

    GtkWidget* bar = gtk_menu_bar_new();
    gtk_menu_shell_append(GTK_MENU_SHELL(bar), menuWithItems("Fichier", fileItems));
    gtk_menu_shell_append(GTK_MENU_SHELL(bar), menuWithItems("Informations", infoItems));
    /* The same menu bar height as the program's: 546 outer minus 521 client pixels. */
    gtk_widget_set_size_request(bar, -1, 25);
    gtk_box_pack_start(GTK_BOX(box), bar, FALSE, FALSE, 0);

    GtkWidget* fixed = gtk_fixed_new();
    gtk_widget_set_size_request(fixed, 971, 521);
    gtk_box_pack_end(GTK_BOX(box), fixed, TRUE, TRUE, 0);

    GdkPixbuf* pixbuf = decodePicture();
    if (!pixbuf) return 1;
    GtkWidget* image = gtk_image_new_from_pixbuf(pixbuf);
    g_object_unref(pixbuf);
    gtk_fixed_put(GTK_FIXED(fixed), image, 72, 59);

    gtk_widget_show_all(window);
    gtk_main();
    return 0;
}
