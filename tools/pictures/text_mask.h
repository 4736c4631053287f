// A line of text set with Pango into a coverage mask, with its ink found pixel by pixel,
// so callers place a word by where its ink falls, whatever face fontconfig supplies.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "cairo_surface.h"

struct TextStyle {
    std::string families;  // Pango family list; the first one installed is used
    bool bold = false;
    double pixelSize = 0;      // em size in pixels
    double letterSpacing = 0;  // extra advance between characters, in pixels
    double horizontalScale = 1;
    bool antialias = true;  // false: every mask pixel is 0 or 255
};

// Ink and advance of a text as Pango reports them, in pixels, y measured from the baseline.
struct InkExtents {
    double left = 0, top = 0, right = 0, bottom = 0;
    double advance = 0;
    double height() const { return bottom - top; }
};

InkExtents measureInk(std::string_view text, const TextStyle& style);

// The face fontconfig actually gives for the style, e.g. "Liberation Serif Bold 31.5px".
std::string resolvedFaceName(const TextStyle& style);

// Inclusive pixel box; empty when right < left.
struct InkBox {
    int left = 0, top = 0, right = -1, bottom = -1;
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
};

class TextMask {
public:
    // The baseline lies at mask y = baselineRow() + baselineFraction.
    TextMask(std::string_view text, const TextStyle& style, double baselineFraction = 0);

    const InkBox& ink() const { return ink_; }
    int originColumn() const { return originColumn_; }  // where the text's logical box starts
    int baselineRow() const { return baselineRow_; }
    std::uint8_t coverage(int x, int y) const;

    // Paints the coverage in color with the mask moved by whole pixels (dx, dy),
    // so the ink lands exactly where it was measured plus the shift.
    void paint(cairo_t* cr, Rgb color, int dx, int dy) const;

private:
    SurfacePtr mask_;
    int originColumn_ = 0;
    int baselineRow_ = 0;
    InkBox ink_;
};
