/* A client area: a GtkFixed with a window of its own, whose expose handler paints its background colour,
 * then the pictures, shapes and labels laid on it in order, and for a panel its raised edge. */
#pragma once
#include <gtk/gtk.h>

/* Colours are written $BBGGRR, as in the window's description. */
typedef guint32 Colour;

typedef enum { PAINT_SHAPE, PAINT_PICTURE, PAINT_LABEL } PaintKind;

typedef struct {
    PaintKind kind;
    GdkRectangle bounds;
    gboolean hidden;
    Colour colour;           /* the shape's brush, an opaque label's background */
    gboolean opaque;         /* a label that paints its background */
    cairo_surface_t* image;  /* a picture, converted for drawing once */
    PangoLayout* text;       /* a label's text, laid out once */
    Colour textColour;
} Painted;

typedef struct {
    GtkWidget* fixed;
    Colour colour;
    gboolean raisedEdge;
    int width, height;
    Painted items[8];
    int count;
} Surface;

void setSourceColour(cairo_t* cr, Colour colour);

/* Makes the surface's GtkFixed, sized width x height, and paints it on every expose. */
GtkWidget* surfaceNew(Surface* surface, Colour colour, gboolean raisedEdge, int width, int height);

/* Lays things on a surface, in painting order. */
void surfaceAddShape(Surface* surface, int x, int y, int width, int height, Colour brush);
void surfaceAddPicture(Surface* surface, int x, int y, int width, int height, GdkPixbuf* picture);
/* A label takes its text's size, measured once here. */
void surfaceAddLabel(Surface* surface, int x, int y, const char* text, PangoFontDescription* font, Colour colour,
                     gboolean hidden);
/* A label of a fixed size with no text, painted with its background colour. */
void surfaceAddBlock(Surface* surface, int x, int y, int width, int height, Colour colour);
