// PNG bytes decoded by libpng straight into the image cairo draws (premultiplied ARGB, or RGB for a
// picture with no transparency), with the same pixels as cairo's own PNG reader gives.
#pragma once
#include <string>
#include <string_view>

typedef struct _cairo_surface cairo_surface_t;

bool IsPng(std::string_view bytes);

// The decoded image, or nullptr with the reason in `error` when the bytes do not decode.
cairo_surface_t* DecodePng(std::string_view bytes, std::string& error);
