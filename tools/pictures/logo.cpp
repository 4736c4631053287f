// The maker's logo: a small graduated scale with its marker on a light lavender border.
#include "logo.h"

#include <numbers>

#include "cairo_surface.h"

namespace {

// The logo is square, 126 pixels on each side.
constexpr int kSize = 126;
constexpr Rgb kBorder{221, 221, 255};
constexpr Rgb kPanelEdge{150, 150, 225};
constexpr Rgb kSky{241, 241, 241};
constexpr Rgb kRule{146, 146, 146};
constexpr Rgb kField{202, 215, 155};
constexpr Rgb kTick{241, 84, 191};
constexpr Rgb kLongTick{255, 65, 147};
constexpr Rgb kNumberDot{61, 116, 40};
constexpr Rgb kTriangleShadowSide{130, 149, 238};
constexpr Rgb kTriangleLitSide{200, 212, 252};
constexpr Rgb kCapsule{255, 82, 135};
constexpr Rgb kCapsuleTop{97, 31, 51};

// The panel spans 10 to 116, leaving a 10-pixel lavender border all round (126 - 116 = 10).
constexpr double kPanel = 10, kPanelSize = 106, kPanelRadius = 14;
// Bands from top to bottom: sky from 0 to 62, a 5-pixel rule from 62 to 67, then the field down to
// 126.
constexpr double kRuleTop = 62, kFieldTop = 67;
constexpr int kTicks = 7;
// The seven ticks fall at x = 21, 35, ..., 105, since 21 + 6 * 14 = 105.
constexpr double kFirstTick = 21, kTickStep = 14;
constexpr int kMarkedTick = 3;

// Four quarter arcs run clockwise from the top-right corner; cairo joins each arc to the next with
// a straight edge. The new sub-path avoids a line from any earlier current point.
void roundedSquare(cairo_t* cr, double x, double y, double size, double radius) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + size - radius, y + radius, radius, -std::numbers::pi / 2, 0);
    cairo_arc(cr, x + size - radius, y + size - radius, radius, 0, std::numbers::pi / 2);
    cairo_arc(cr, x + radius, y + size - radius, radius, std::numbers::pi / 2, std::numbers::pi);
    cairo_arc(cr, x + radius, y + radius, radius, std::numbers::pi, 3 * std::numbers::pi / 2);
    cairo_close_path(cr);
}

void drawScale(cairo_t* cr) {
    fillRectangle(cr, 0, 0, kSize, kRuleTop, kSky);
    fillRectangle(cr, 0, kRuleTop, kSize, kFieldTop - kRuleTop, kRule);
    fillRectangle(cr, 0, kFieldTop, kSize, kSize - kFieldTop, kField);
    for (int i = 0; i < kTicks; ++i) {
        // Only ticks 0 and 5 (x = 21 and 91) are long. Each of them gets a 26-pixel pink bar and a
        // green dot 34 pixels below the field's top.
        const bool longTick = i % 5 == 0;
        const double x = kFirstTick + i * kTickStep;
        fillRectangle(cr, x - 2, kFieldTop, 4, longTick ? 26 : 14, longTick ? kLongTick : kTick);
        if (longTick) {  // where the numbers go on the real scale
            setSourceColor(cr, kNumberDot);
            cairo_arc(cr, x, kFieldTop + 34, 3.5, 0, 2 * std::numbers::pi);
            cairo_fill(cr);
        }
    }
}

void drawMarker(cairo_t* cr) {
    // With tick 3 marked, the centre is 21 + 3 * 14 = 63.
    const double centre = kFirstTick + kMarkedTick * kTickStep;
    const double top = 20, halfWidth = 22, tip = 56;
    cairo_save(cr);
    cairo_move_to(cr, centre - halfWidth, top);
    cairo_line_to(cr, centre + halfWidth, top);
    cairo_line_to(cr, centre, tip);
    cairo_close_path(cr);
    // The clip keeps the two half rectangles inside the triangle. The restore lifts the clip
    // before the capsule is drawn.
    cairo_clip(cr);
    fillRectangle(cr, centre - halfWidth, top, halfWidth, tip - top, kTriangleShadowSide);
    fillRectangle(cr, centre, top, halfWidth, tip - top, kTriangleLitSide);
    cairo_restore(cr);

    const double radius = 4.5, capsuleTop = 27, capsuleBottom = 60;
    cairo_new_sub_path(cr);
    // The upper half circle goes over the top and the lower one round the bottom. cairo draws the
    // right side between them, and close_path draws the left side.
    cairo_arc(cr, centre, capsuleTop + radius, radius, std::numbers::pi, 2 * std::numbers::pi);
    cairo_arc(cr, centre, capsuleBottom - radius, radius, 0, std::numbers::pi);
    cairo_close_path(cr);
    // The gradient is dark at y = 27 and reaches full rose at 27 + 0.6 * 33 ≈ 47. Below that it
    // stays rose.
    cairo_pattern_t* body = cairo_pattern_create_linear(0, capsuleTop, 0, capsuleBottom);
    cairo_pattern_add_color_stop_rgb(body, 0, kCapsuleTop.r / 255.0, kCapsuleTop.g / 255.0,
                                     kCapsuleTop.b / 255.0);
    cairo_pattern_add_color_stop_rgb(body, 0.6, kCapsule.r / 255.0, kCapsule.g / 255.0, kCapsule.b / 255.0);
    cairo_set_source(cr, body);
    cairo_fill(cr);
    // cairo_set_source keeps its own reference, so the pattern can be released right after the
    // fill.
    cairo_pattern_destroy(body);
}

}  // namespace

Image drawLogo() {
    // RGB24 has no alpha, so every pixel read back is opaque.
    SurfacePtr surface = createSurface(CAIRO_FORMAT_RGB24, kSize, kSize);
    ContextPtr context = createContext(surface.get());
    cairo_t* cr = context.get();

    fillRectangle(cr, 0, 0, kSize, kSize, kBorder);
    // Clipping to the rounded panel keeps the scale and marker inside it; the border stays
    // lavender.
    cairo_save(cr);
    roundedSquare(cr, kPanel, kPanel, kPanelSize, kPanelRadius);
    cairo_clip(cr);
    drawScale(cr);
    drawMarker(cr);
    cairo_restore(cr);

    // The clip consumed the path, so it is built again. The 2-pixel stroke is centred on the panel
    // edge and covers the clipped content's rim.
    roundedSquare(cr, kPanel, kPanel, kPanelSize, kPanelRadius);
    setSourceColor(cr, kPanelEdge);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);

    return imageFromSurface(surface.get());
}
