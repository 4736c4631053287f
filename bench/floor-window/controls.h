/* The window's controls that are widgets of their own: edit fields, buttons, the player box and the
 * results list, each with its colors and font applied once. */
#pragma once
#include <gtk/gtk.h>

#include "surface.h"

/* No color of its own: the theme's. */
#define THEME_COLOR 0x20000000u

/* Each takes the font description and frees it. */
GtkWidget* editNew(const char* text, PangoFontDescription* font, Color textColor, int maxLength);
GtkWidget* buttonNew(const char* caption, PangoFontDescription* font, Color textColor, Color face);
/* A button whose face is a whole picture and no text. */
GtkWidget* pictureButtonNew(GdkPixbuf* glyph, Color face);
/* An editable text with a drop-down list of lines, empty. */
GtkWidget* comboEntryNew(const char* text, PangoFontDescription* font, Color textColor, int maxLength);
/* A list of lines, empty, scrolled as needed. */
GtkWidget* listNew(PangoFontDescription* font);

/* Places a control in a client area; a height of -1 is the one its font needs. */
void placeControl(GtkWidget* fixed, GtkWidget* control, int x, int y, int width, int height);
