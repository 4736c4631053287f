// Owning handles for cairo objects, and the step from a drawn cairo surface to an Image.
#include "cairo_surface.h"

#include <stdexcept>
#include <string>

// On failure cairo returns an error surface rather than null, so its status is checked. The
// SurfacePtr still owns that surface and destroys it as the exception leaves.
SurfacePtr createSurface(cairo_format_t format, int width, int height) {
    SurfacePtr surface(cairo_image_surface_create(format, width, height));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error(std::string("cannot create a drawing surface: ") +
                                 cairo_status_to_string(cairo_surface_status(surface.get())));
    return surface;
}

// As with surfaces, a failed cairo_create yields a context in an error state, which is checked and
// then destroyed by the handle.
ContextPtr createContext(cairo_surface_t* surface) {
    ContextPtr cr(cairo_create(surface));
    if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error(std::string("cannot draw: ") +
                                 cairo_status_to_string(cairo_status(cr.get())));
    return cr;
}

void setSourceColor(cairo_t* cr, Rgb color) {
    cairo_set_source_rgb(cr, color.r / 255.0, color.g / 255.0, color.b / 255.0);
}

// cairo_fill consumes the path, so each call starts from an empty path and leaves none behind.
void fillRectangle(cairo_t* cr, double x, double y, double width, double height, Rgb color) {
    setSourceColor(cr, color);
    cairo_rectangle(cr, x, y, width, height);
    cairo_fill(cr);
}

Image imageFromSurface(cairo_surface_t* surface) {
    // Flushing makes sure all pending drawing has reached the pixel memory before it is read
    // directly.
    cairo_surface_flush(surface);
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    // The stride can be larger than width * 4, so rows are located by stride, not by width.
    const int stride = cairo_image_surface_get_stride(surface);
    const bool hasAlpha = cairo_image_surface_get_format(surface) == CAIRO_FORMAT_ARGB32;
    const unsigned char* data = cairo_image_surface_get_data(surface);

    Image image(width, height);
    for (int y = 0; y < height; ++y) {
        // In cairo's formats each pixel is one native-endian 32-bit word: alpha in the top byte,
        // then red, green and blue at shifts 16, 8 and 0.
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t argb = row[x];
            // For RGB24 the top byte carries no meaning, so every pixel is taken as opaque.
            const unsigned a = hasAlpha ? argb >> 24 : 255;
            auto channel = [&](int shift) -> std::uint8_t {
                const unsigned premultiplied = (argb >> shift) & 0xff;
                // Undoes premultiplication with rounding. For example, premultiplied 64 at alpha
                // 128 gives (16320 + 64) / 128 = 128. A fully transparent pixel becomes 0 rather
                // than dividing by zero.
                return a == 0 ? 0 : static_cast<std::uint8_t>((premultiplied * 255 + a / 2) / a);
            };
            image.at(x, y) = {channel(16), channel(8), channel(0), static_cast<std::uint8_t>(a)};
        }
    }
    return image;
}
