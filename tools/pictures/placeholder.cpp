// The placeholder that the scale image control holds until a first scale is loaded.
#include "placeholder.h"

#include <numbers>

#include "cairo_surface.h"

namespace {
constexpr int kSize = 100;
constexpr double kFrame = 10.5, kFrameSize = 79;  // half-pixel positions keep the 1-pixel lines crisp
constexpr Rgb kLines{150, 150, 150};
constexpr Rgb kBall{90, 130, 220};
}  // namespace

Image drawPlaceholder() {
    SurfacePtr surface = createSurface(CAIRO_FORMAT_RGB24, kSize, kSize);
    ContextPtr context = createContext(surface.get());
    cairo_t* cr = context.get();

    fillRectangle(cr, 0, 0, kSize, kSize, kPlaceholderTransparent);

    const double far = kFrame + kFrameSize;
    cairo_rectangle(cr, kFrame, kFrame, kFrameSize, kFrameSize);
    cairo_move_to(cr, kFrame, kFrame);
    cairo_line_to(cr, far, far);
    cairo_move_to(cr, far, kFrame);
    cairo_line_to(cr, kFrame, far);
    setSourceColor(cr, kLines);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);

    cairo_arc(cr, kSize / 2.0, kSize / 2.0, 11, 0, 2 * std::numbers::pi);
    setSourceColor(cr, kBall);
    cairo_fill(cr);

    return imageFromSurface(surface.get());
}
