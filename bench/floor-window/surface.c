/* Painting a client area: background, then each picture, shape and label it holds, clipped to the
 * exposed region; the windowed children are drawn above by the toolkit. */
#include "surface.h"

#include <pango/pangocairo.h>

void setSourceColor(cairo_t* cr, Color color) {
    cairo_set_source_rgb(cr, (color & 0xFF) / 255.0, ((color >> 8) & 0xFF) / 255.0,
                         ((color >> 16) & 0xFF) / 255.0);
}

static void paintShape(const Painted* item, cairo_t* cr) {
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    setSourceColor(cr, item->color);
    cairo_rectangle(cr, 0, 0, item->bounds.width, item->bounds.height);
    cairo_fill(cr);
    /* The default pen: black, one pixel, on the outermost pixels. */
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, 1);
    cairo_rectangle(cr, 0.5, 0.5, item->bounds.width - 1, item->bounds.height - 1);
    cairo_stroke(cr);
}

static void paintPicture(const Painted* item, cairo_t* cr) {
    cairo_rectangle(cr, 0, 0, item->bounds.width, item->bounds.height);
    cairo_clip(cr);
    cairo_set_source_surface(cr, item->image, 0, 0);
    cairo_paint(cr);
}

static void paintLabel(const Painted* item, cairo_t* cr) {
    if (item->opaque) {
        setSourceColor(cr, item->color);
        cairo_paint(cr);
    }
    if (!item->text) return;
    pango_cairo_update_layout(cr, item->text);
    setSourceColor(cr, item->textColor);
    cairo_move_to(cr, 0, 0);
    pango_cairo_show_layout(cr, item->text);
}

static void paintEdge(const Surface* surface, cairo_t* cr) {
    int w = surface->width, h = surface->height;
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_set_line_width(cr, 1);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_move_to(cr, 0.5, h - 0.5);
    cairo_line_to(cr, 0.5, 0.5);
    cairo_line_to(cr, w - 0.5, 0.5);
    cairo_stroke(cr);
    cairo_set_source_rgb(cr, 0.63, 0.63, 0.63);
    cairo_move_to(cr, w - 0.5, 0.5);
    cairo_line_to(cr, w - 0.5, h - 0.5);
    cairo_line_to(cr, 0.5, h - 0.5);
    cairo_stroke(cr);
}

static gboolean onExpose(GtkWidget* fixed, GdkEventExpose* event, Surface* surface) {
    if (event->window != gtk_widget_get_window(fixed)) return FALSE;
    cairo_t* cr = gdk_cairo_create(event->window);
    gdk_cairo_region(cr, event->region);
    cairo_clip(cr);
    setSourceColor(cr, surface->color);
    cairo_paint(cr);
    for (int i = 0; i < surface->count; ++i) {
        const Painted* item = &surface->items[i];
        /* The region itself, not its bounding box: what lies under a child window is not drawn. */
        if (item->hidden || gdk_region_rect_in(event->region, &item->bounds) == GDK_OVERLAP_RECTANGLE_OUT)
            continue;
        cairo_save(cr);
        gdk_cairo_rectangle(cr, &item->bounds);
        cairo_clip(cr);
        cairo_translate(cr, item->bounds.x, item->bounds.y);
        if (item->kind == PAINT_SHAPE) paintShape(item, cr);
        else if (item->kind == PAINT_PICTURE) paintPicture(item, cr);
        else paintLabel(item, cr);
        cairo_restore(cr);
    }
    if (surface->raisedEdge) paintEdge(surface, cr);
    cairo_destroy(cr);
    return FALSE; /* the toolkit then draws the windowed children above */
}

GtkWidget* surfaceNew(Surface* surface, Color color, gboolean raisedEdge, int width, int height) {
    surface->fixed = gtk_fixed_new();
    surface->color = color;
    surface->raisedEdge = raisedEdge;
    surface->width = width;
    surface->height = height;
    surface->count = 0;
    gtk_fixed_set_has_window(GTK_FIXED(surface->fixed), TRUE);
    gtk_widget_set_size_request(surface->fixed, width, height);
    g_signal_connect(surface->fixed, "expose-event", G_CALLBACK(onExpose), surface);
    return surface->fixed;
}

static Painted* added(Surface* surface, PaintKind kind, int x, int y, int width, int height) {
    g_assert(surface->count < (int)G_N_ELEMENTS(surface->items));
    Painted* item = &surface->items[surface->count++];
    *item = (Painted){.kind = kind, .bounds = {x, y, width, height}};
    return item;
}

void surfaceAddShape(Surface* surface, int x, int y, int width, int height, Color brush) {
    added(surface, PAINT_SHAPE, x, y, width, height)->color = brush;
}

void surfaceAddPicture(Surface* surface, int x, int y, int width, int height, GdkPixbuf* picture) {
    /* Converted once to the drawing format; the decoded picture is not needed after that. */
    cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* cr = cairo_create(scratch);
    gdk_cairo_set_source_pixbuf(cr, picture, 0, 0);
    cairo_surface_t* image = NULL;
    cairo_pattern_get_surface(cairo_get_source(cr), &image);
    surfaceAddImage(surface, x, y, width, height, cairo_surface_reference(image));
    cairo_destroy(cr);
    cairo_surface_destroy(scratch);
    g_object_unref(picture);
}

void surfaceAddImage(Surface* surface, int x, int y, int width, int height, cairo_surface_t* image) {
    added(surface, PAINT_PICTURE, x, y, width, height)->image = image;
}

/* Text is measured on the screen's own kind of surface, with its font options: the first paint then
 * finds every label laid out for it already, with the fonts it draws with. One context serves all. */
static PangoContext* measuringContext(void) {
    static PangoContext* context = NULL;
    if (!context) {
        cairo_t* cr = gdk_cairo_create(gdk_get_default_root_window());
        context = pango_cairo_create_context(cr);
        cairo_destroy(cr);
    }
    return context;
}

void surfaceAddLabel(Surface* surface, int x, int y, const char* text, PangoFontDescription* font,
                     Color color, gboolean hidden) {
    PangoLayout* layout = pango_layout_new(measuringContext());
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);
    pango_layout_set_text(layout, text, -1);
    int width, height;
    pango_layout_get_pixel_size(layout, &width, &height);
    Painted* item = added(surface, PAINT_LABEL, x, y, width, height);
    item->text = layout;
    item->textColor = color;
    item->hidden = hidden;
}

void surfaceAddBlock(Surface* surface, int x, int y, int width, int height, Color color) {
    Painted* item = added(surface, PAINT_LABEL, x, y, width, height);
    item->opaque = TRUE;
    item->color = color;
}
