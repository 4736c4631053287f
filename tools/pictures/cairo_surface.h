// Owning handles for cairo objects, and the step from a drawn cairo surface to an Image.
#pragma once

#include <cairo.h>

#include <memory>

#include "image.h"

struct CairoDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
    void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, CairoDeleter>;
using ContextPtr = std::unique_ptr<cairo_t, CairoDeleter>;

SurfacePtr createSurface(cairo_format_t format, int width, int height);
ContextPtr createContext(cairo_surface_t* surface);

void setSourceColor(cairo_t* cr, Rgb color);
void fillRectangle(cairo_t* cr, double x, double y, double width, double height, Rgb color);

// Reads an ARGB32 or RGB24 surface back as straight (not premultiplied) RGBA.
Image imageFromSurface(cairo_surface_t* surface);
