/* Font descriptions made as the program's component library makes them. */
#include "font.h"

PangoFontDescription* floorFont(const char* family, int height, gboolean bold) {
    PangoFontDescription* desc = pango_font_description_new();
    pango_font_description_set_family(desc, family);
    pango_font_description_set_weight(desc, bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(desc, PANGO_STYLE_NORMAL);
    /* A cell height holds the characters plus the leading; the characters take about 85 % of it. */
    pango_font_description_set_absolute_size(
        desc, height < 0 ? -height * PANGO_SCALE : height * 0.85 * PANGO_SCALE);
    return desc;
}
