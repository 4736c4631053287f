// A line of text set with Pango into a coverage mask, with its ink found pixel by pixel.
#include "text_mask.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

namespace {

// A single deleter with one overload per handle type, so every unique_ptr here frees its object
// with that library's own release call.
struct PangoDeleter {
    void operator()(PangoLayout* layout) const { g_object_unref(layout); }
    void operator()(PangoFontDescription* desc) const { pango_font_description_free(desc); }
    void operator()(cairo_font_options_t* options) const { cairo_font_options_destroy(options); }
};

// Lays the text out for cr with every font setting the style asks for. Metrics are never hinted,
// so measured extents scale with the size; outlines are hinted only for the aliased (bitmap) look.
std::unique_ptr<PangoLayout, PangoDeleter> makeLayout(cairo_t* cr, std::string_view text,
                                                      const TextStyle& style) {
    // The layout is created for cr, so it picks up cr's current transform, including any
    // horizontal scale the caller set before calling.
    std::unique_ptr<PangoLayout, PangoDeleter> layout(pango_cairo_create_layout(cr));

    std::unique_ptr<cairo_font_options_t, PangoDeleter> options(cairo_font_options_create());
    cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options.get(),
                                     style.antialias ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE);
    cairo_font_options_set_hint_style(options.get(),
                                      style.antialias ? CAIRO_HINT_STYLE_NONE : CAIRO_HINT_STYLE_FULL);
    pango_cairo_context_set_font_options(pango_layout_get_context(layout.get()), options.get());
    // Tells the layout that its context changed, so nothing it already computed under the old font
    // options is reused.
    pango_layout_context_changed(layout.get());

    std::unique_ptr<PangoFontDescription, PangoDeleter> desc(pango_font_description_new());
    pango_font_description_set_family(desc.get(), style.families.c_str());
    pango_font_description_set_weight(desc.get(), style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    // An absolute size is in device units, so pixelSize is pixels rather than points; Pango sizes
    // are fixed-point, hence the PANGO_SCALE factor.
    pango_font_description_set_absolute_size(desc.get(), style.pixelSize * PANGO_SCALE);
    pango_layout_set_font_description(layout.get(), desc.get());

    if (style.letterSpacing != 0) {
        PangoAttrList* attributes = pango_attr_list_new();
        // Letter spacing is rounded to whole Pango units: 1.3 pixels becomes 1331 (1.3 × 1024 =
        // 1331.2).
        pango_attr_list_insert(
            attributes,
            pango_attr_letter_spacing_new(static_cast<int>(std::lround(style.letterSpacing * PANGO_SCALE))));
        pango_layout_set_attributes(layout.get(), attributes);
        // The layout keeps its own reference to the attribute list, so this releases only the
        // local one.
        pango_attr_list_unref(attributes);
    }
    pango_layout_set_text(layout.get(), text.data(), static_cast<int>(text.size()));
    return layout;
}

}  // namespace

InkExtents measureInk(std::string_view text, const TextStyle& style) {
    // Measuring needs a context but no pixels, so a 1×1 scratch surface is enough.
    SurfacePtr scratch = createSurface(CAIRO_FORMAT_A8, 1, 1);
    ContextPtr cr = createContext(scratch.get());
    // The same scale as drawing is applied, so the layout is measured under the transform it is
    // drawn with.
    cairo_scale(cr.get(), style.horizontalScale, 1);
    auto layout = makeLayout(cr.get(), text, style);

    PangoRectangle ink, logical;
    pango_layout_get_extents(layout.get(), &ink, &logical);
    const double baseline = pango_layout_get_baseline(layout.get());
    // Extents come in unscaled Pango units, so x values are multiplied by the scale and divided by
    // PANGO_SCALE. y values are shifted by the baseline: ink.y 0 with a 30-pixel baseline gives
    // top −30.
    const double sx = style.horizontalScale / PANGO_SCALE;
    return {ink.x * sx, (ink.y - baseline) / PANGO_SCALE, (ink.x + ink.width) * sx,
            (ink.y + ink.height - baseline) / PANGO_SCALE, logical.width * sx};
}

std::string resolvedFaceName(const TextStyle& style) {
    SurfacePtr scratch = createSurface(CAIRO_FORMAT_A8, 1, 1);
    ContextPtr cr = createContext(scratch.get());
    auto layout = makeLayout(cr.get(), "0", style);
    PangoContext* context = pango_layout_get_context(layout.get());
    PangoFont* font = pango_context_load_font(context, pango_layout_get_font_description(layout.get()));
    // A null font means no installed face matched any family in the list.
    if (font == nullptr) throw std::runtime_error("no font found for \"" + style.families + "\"");
    std::unique_ptr<PangoFontDescription, PangoDeleter> described(
        pango_font_describe_with_absolute_size(font));
    // The description is a separate object, so the font can be released before it is used.
    g_object_unref(font);
    char* name = pango_font_description_to_string(described.get());
    std::string result = name;
    g_free(name);
    return result;
}

TextMask::TextMask(std::string_view text, const TextStyle& style, double baselineFraction) {
    const InkExtents extents = measureInk(text, style);
    // Each margin is one em plus 4 pixels. For pixelSize 38: margin 42, mask height 126, baseline
    // row 84, leaving two margins above the baseline and one below.
    const int margin = static_cast<int>(std::ceil(style.pixelSize)) + 4;
    const int width = static_cast<int>(std::ceil(std::max(extents.right, extents.advance))) + 2 * margin;
    const int height = 3 * margin;
    originColumn_ = margin;
    baselineRow_ = 2 * margin;

    mask_ = createSurface(CAIRO_FORMAT_A8, width, height);
    ContextPtr cr = createContext(mask_.get());
    cairo_scale(cr.get(), style.horizontalScale, 1);
    auto layout = makeLayout(cr.get(), text, style);
    const double baseline = static_cast<double>(pango_layout_get_baseline(layout.get())) / PANGO_SCALE;
    // x is divided by the scale because move_to works in scaled user space, which puts the origin
    // at originColumn_ in device pixels. The layout's own baseline is subtracted because
    // show_layout places the layout's top at the current point.
    cairo_move_to(cr.get(), originColumn_ / style.horizontalScale,
                  baselineRow_ + baselineFraction - baseline);
    pango_cairo_show_layout(cr.get(), layout.get());
    // Flushes pending drawing before the scan below reads the surface's raw bytes.
    cairo_surface_flush(mask_.get());

    // The box starts inverted, so any inked pixel sets every side; with no ink, right stays −1.
    ink_ = {width, height, -1, -1};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (coverage(x, y) != 0) {
                ink_.left = std::min(ink_.left, x);
                ink_.right = std::max(ink_.right, x);
                ink_.top = std::min(ink_.top, y);
                ink_.bottom = std::max(ink_.bottom, y);
            }
    if (ink_.right < 0) throw std::runtime_error("the text \"" + std::string(text) + "\" leaves no ink");
}

std::uint8_t TextMask::coverage(int x, int y) const {
    cairo_surface_t* surface = mask_.get();
    // Coordinates outside the mask read as no coverage, so callers can probe shifted positions
    // freely.
    if (x < 0 || y < 0 || x >= cairo_image_surface_get_width(surface) ||
        y >= cairo_image_surface_get_height(surface))
        return 0;
    // A8 stores one byte per pixel with rows a stride apart.
    return cairo_image_surface_get_data(
        surface)[static_cast<std::size_t>(y) * cairo_image_surface_get_stride(surface) + x];
}

void TextMask::paint(cairo_t* cr, Rgb color, int dx, int dy) const {
    setSourceColor(cr, color);
    // Mask pixel (x, y) lands on (x + dx, y + dy) in cr's user space.
    cairo_mask_surface(cr, mask_.get(), dx, dy);
}
