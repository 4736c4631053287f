// The marker that stands over the scale: a blue triangle pointing down with a rose capsule
// whose rounded lower end is the point, on the scale's top-band grey.
#include "marker.h"

#include <numbers>

#include "cairo_surface.h"

namespace {

constexpr int kWidth = 66;
constexpr int kHeight = 78;
constexpr Rgb kBackground{241, 241, 241};
constexpr Rgb kBar{89, 89, 89};
constexpr Rgb kTriangleShadowSide{130, 149, 238};
constexpr Rgb kTriangleLitSide{200, 212, 252};
constexpr Rgb kCapsuleShadow{78, 96, 196};
constexpr Rgb kCapsuleLow{255, 82, 135};
constexpr Rgb kCapsuleHigh{97, 31, 51};

constexpr double kTriangleTop = 5;
constexpr double kTriangleBottom = 74;  // cut short, so only the capsule's point reaches below
constexpr double kRowsPerColumn = 2.6;  // the sides close in by one column this often

// Capsule columns 25 to 40, rows 23 to 75; its lowest row covers columns 29 to 36.
constexpr double kCapsuleLeft = 25, kCapsuleRight = 41;
constexpr double kCapsuleTop = 23, kCapsuleBottom = 76;

void triangle(cairo_t* cr) {
    const double inset = (kTriangleBottom - kTriangleTop) / kRowsPerColumn;
    cairo_move_to(cr, 0, kTriangleTop);
    cairo_line_to(cr, kWidth, kTriangleTop);
    cairo_line_to(cr, kWidth - inset, kTriangleBottom);
    cairo_line_to(cr, inset, kTriangleBottom);
    cairo_close_path(cr);
}

void capsule(cairo_t* cr, double left, double top, double right, double bottom) {
    const double radius = (right - left) / 2;
    cairo_new_sub_path(cr);
    cairo_arc(cr, left + radius, top + radius, radius, std::numbers::pi, 2 * std::numbers::pi);
    cairo_arc(cr, left + radius, bottom - radius, radius, 0, std::numbers::pi);
    cairo_close_path(cr);
}

cairo_pattern_t* verticalGradient(double top, double bottom, Rgb high, Rgb low, double lowFrom) {
    cairo_pattern_t* pattern = cairo_pattern_create_linear(0, top, 0, bottom);
    cairo_pattern_add_color_stop_rgb(pattern, 0, high.r / 255.0, high.g / 255.0, high.b / 255.0);
    cairo_pattern_add_color_stop_rgb(pattern, lowFrom, low.r / 255.0, low.g / 255.0, low.b / 255.0);
    return pattern;
}

}  // namespace

Image drawMarker() {
    SurfacePtr surface = createSurface(CAIRO_FORMAT_RGB24, kWidth, kHeight);
    ContextPtr context = createContext(surface.get());
    cairo_t* cr = context.get();

    fillRectangle(cr, 0, 0, kWidth, kHeight, kBackground);
    fillRectangle(cr, 0, 3, 64, 2, kBar);

    // Two halves: the left in shadow, the right lit.
    cairo_save(cr);
    triangle(cr);
    cairo_clip(cr);
    fillRectangle(cr, 0, 0, kWidth / 2.0, kHeight, kTriangleShadowSide);
    fillRectangle(cr, kWidth / 2.0, 0, kWidth / 2.0, kHeight, kTriangleLitSide);

    // The capsule's shadow falls on the triangle beside its upper left, fading downwards.
    cairo_pattern_t* fade = cairo_pattern_create_linear(0, kCapsuleTop, 0, kCapsuleTop + 34);
    cairo_pattern_add_color_stop_rgba(fade, 0, kCapsuleShadow.r / 255.0, kCapsuleShadow.g / 255.0,
                                      kCapsuleShadow.b / 255.0, 1);
    cairo_pattern_add_color_stop_rgba(fade, 1, kCapsuleShadow.r / 255.0, kCapsuleShadow.g / 255.0,
                                      kCapsuleShadow.b / 255.0, 0);
    capsule(cr, kCapsuleLeft - 4, kCapsuleTop - 1, kCapsuleRight - 4, kCapsuleTop + 40);
    cairo_set_source(cr, fade);
    cairo_fill(cr);
    cairo_pattern_destroy(fade);
    cairo_restore(cr);

    // Dark at the upper end, turning rose towards the point.
    capsule(cr, kCapsuleLeft, kCapsuleTop, kCapsuleRight, kCapsuleBottom);
    cairo_pattern_t* body = verticalGradient(kCapsuleTop, kCapsuleBottom, kCapsuleHigh, kCapsuleLow, 0.55);
    cairo_set_source(cr, body);
    cairo_fill(cr);
    cairo_pattern_destroy(body);

    // A narrow highlight down the left of the capsule gives it some roundness.
    capsule(cr, kCapsuleLeft + 3, kCapsuleTop + 22, kCapsuleLeft + 7, kCapsuleBottom - 6);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.3);
    cairo_fill(cr);

    return imageFromSurface(surface.get());
}
