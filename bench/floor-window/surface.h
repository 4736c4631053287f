/* A client area: a GtkFixed with a window of its own, whose expose handler paints its background color,
 * then the pictures, shapes and labels laid on it in order, and for a panel its raised edge. */
#pragma once
#include <gtk/gtk.h>

/* Colors are written $BBGGRR, as in the window's description. */
typedef guint32 Color;

typedef enum { PAINT_SHAPE, PAINT_PICTURE, PAINT_LABEL } PaintKind;

typedef struct {
    PaintKind kind;
    GdkRectangle bounds;
    gboolean hidden;
    Color color;            /* the shape's brush, an opaque label's background */
    gboolean opaque;        /* a label that paints its background */
    cairo_surface_t* image; /* a picture, converted for drawing once */
    PangoLayout* text;      /* a label's text, laid out once */
    Color textColor;
} Painted;

typedef struct {
    GtkWidget* fixed;
    Color color;
    gboolean raisedEdge;
    int width, height;
    Painted items[8];
    int count;
} Surface;

void setSourceColor(cairo_t* cr, Color color);

/* Makes the surface's GtkFixed, sized width x height, and paints it on every expose. */
GtkWidget* surfaceNew(Surface* surface, Color color, gboolean raisedEdge, int width, int height);

/* Lays things on a surface, in painting order. */
void surfaceAddShape(Surface* surface, int x, int y, int width, int height, Color brush);
void surfaceAddPicture(Surface* surface, int x, int y, int width, int height, GdkPixbuf* picture);
/* The same with a picture already in the drawing format; the surface takes it. */
void surfaceAddImage(Surface* surface, int x, int y, int width, int height, cairo_surface_t* image);
/* A label takes its text's size, measured once here. */
void surfaceAddLabel(Surface* surface, int x, int y, const char* text, PangoFontDescription* font,
                     Color color, gboolean hidden);
/* A label of a fixed size with no text, painted with its background color. */
void surfaceAddBlock(Surface* surface, int x, int y, int width, int height, Color color);
