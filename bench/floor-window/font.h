/* Font descriptions made as the program's component library makes them: a family, a height in pixels
 * (negative: the characters' height; positive: the character cell's) and a weight. */
#pragma once
#include <pango/pango.h>

PangoFontDescription* floorFont(const char* family, int height, gboolean bold);
