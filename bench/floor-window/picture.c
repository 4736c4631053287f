/* Pictures linked into the binary, decoded from memory as the program decodes its resources. */
#include "picture.h"

#include <stdlib.h>
#include <string.h>

/* The loader finds the format in the bytes themselves. The close call runs only if the write
   succeeded. Any failure ends the process with status 1, so callers never receive NULL. */
GdkPixbuf* decodePicture(const unsigned char* bytes, unsigned size) {
    GError* error = NULL;
    GdkPixbufLoader* loader = gdk_pixbuf_loader_new();
    gboolean ok =
        gdk_pixbuf_loader_write(loader, bytes, size, &error) && gdk_pixbuf_loader_close(loader, &error);
    if (!ok) {
        g_printerr("floor-window: cannot decode a picture: %s\n", error ? error->message : "unknown format");
        exit(1);
    }
    /* The loader owns its pixbuf, so a reference is taken before the loader is released; the
       caller owns the result. */
    GdkPixbuf* pixbuf = g_object_ref(gdk_pixbuf_loader_get_pixbuf(loader));
    g_object_unref(loader);
    return pixbuf;
}

typedef struct {
    const unsigned char* next;
    unsigned left;
} Bytes;

/* Cairo asks for exact lengths. A request past the remaining bytes returns READ_ERROR, which makes
   the PNG decode fail instead of reading beyond the buffer. */
static cairo_status_t readBytes(void* closure, unsigned char* data, unsigned length) {
    Bytes* bytes = closure;
    if (length > bytes->left) return CAIRO_STATUS_READ_ERROR;
    memcpy(data, bytes->next, length);
    bytes->next += length;
    bytes->left -= length;
    return CAIRO_STATUS_SUCCESS;
}

/* On success the caller owns the returned surface; surfaceAddImage hands it to the surface. */
cairo_surface_t* decodePng(const unsigned char* bytes, unsigned size) {
    Bytes rest = {bytes, size};
    cairo_surface_t* image = cairo_image_surface_create_from_png_stream(readBytes, &rest);
    if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
        g_printerr("floor-window: cannot decode a picture: %s\n",
                   cairo_status_to_string(cairo_surface_status(image)));
        exit(1);
    }
    return image;
}
