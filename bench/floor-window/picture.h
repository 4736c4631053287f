/* Pictures linked into the binary, decoded from memory. */
#pragma once
#include <gdk-pixbuf/gdk-pixbuf.h>

/* The decoded picture, or exits the program with a message when the bytes do not decode. */
GdkPixbuf* decodePicture(const unsigned char* bytes, unsigned size);
