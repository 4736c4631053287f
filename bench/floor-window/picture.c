/* Pictures linked into the binary, decoded from memory as the program decodes its resources. */
#include "picture.h"

#include <stdlib.h>

GdkPixbuf* decodePicture(const unsigned char* bytes, unsigned size) {
    GError* error = NULL;
    GdkPixbufLoader* loader = gdk_pixbuf_loader_new();
    gboolean ok =
        gdk_pixbuf_loader_write(loader, bytes, size, &error) && gdk_pixbuf_loader_close(loader, &error);
    if (!ok) {
        g_printerr("floor-window: cannot decode a picture: %s\n", error ? error->message : "unknown format");
        exit(1);
    }
    GdkPixbuf* pixbuf = g_object_ref(gdk_pixbuf_loader_get_pixbuf(loader));
    g_object_unref(loader);
    return pixbuf;
}
