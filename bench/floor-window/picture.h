/* Pictures linked into the binary, decoded from memory. */
#pragma once
#include <cairo.h>
#include <gdk-pixbuf/gdk-pixbuf.h>

/* The decoded picture, or exits the program with a message when the bytes do not decode. */
GdkPixbuf* decodePicture(const unsigned char* bytes, unsigned size);
/* PNG bytes decoded straight into the image cairo draws; exits with a message when they do not decode. */
cairo_surface_t* decodePng(const unsigned char* bytes, unsigned size);
