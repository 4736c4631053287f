/* The round floor: the least GTK 2 program that does what a running round must do while nobody answers.
 * A 456 ms timer counts ticks, and an 800 ms round clock draws the time gauge at once on the client
 * area's window after each tick, as the program does: a purple frame, a lime bar rising from the bottom
 * and the score in its middle. The keyboard focus is in the answer box, empty, at its place and in its
 * font and colors, where its caret blinks as in the program's round. The benchmarks compare the
 * program's CPU time in a round with it. */
#include <gtk/gtk.h>
#include <pango/pangocairo.h>

#include "controls.h"
#include "font.h"

#define GAUGE_X 831
#define GAUGE_Y 16
#define GAUGE_W 120
#define GAUGE_H 474
#define ROUND_TICKS 100

typedef struct {
    GtkWidget* client;
    PangoLayout* score; /* the score's text, laid out once */
    int elapsed;
    int ticks;
} Round;

static void color(cairo_t* cr, double r, double g, double b) {
    cairo_set_source_rgb(cr, r / 255, g / 255, b / 255);
}

/* Fills [x1, x2) x [y1, y2) and outlines it with a pen of the given width centred on its outer pixels;
 * an empty rectangle draws nothing. */
static void rectangle(cairo_t* cr, int x1, int y1, int x2, int y2, const double* brush, const double* pen,
                      int penWidth) {
    if (x2 <= x1 || y2 <= y1) return;
    color(cr, brush[0], brush[1], brush[2]);
    cairo_rectangle(cr, x1, y1, x2 - x1, y2 - y1);
    cairo_fill(cr);
    color(cr, pen[0], pen[1], pen[2]);
    cairo_set_line_width(cr, penWidth);
    cairo_rectangle(cr, x1 + 0.5, y1 + 0.5, x2 - x1 - 1, y2 - y1 - 1);
    cairo_stroke(cr);
}

static void drawGauge(Round* round, cairo_t* cr) {
    static const double purple[] = {170, 16, 170}, aqua[] = {0, 255, 255}, lime[] = {0, 255, 0},
                        red[] = {255, 0, 0};
    cairo_save(cr);
    cairo_rectangle(cr, GAUGE_X, GAUGE_Y, GAUGE_W, GAUGE_H);
    cairo_clip(cr);
    cairo_translate(cr, GAUGE_X, GAUGE_Y);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    rectangle(cr, 0, 0, GAUGE_W, GAUGE_H, purple, aqua, 3);
    rectangle(cr, 2, GAUGE_H + 2 - GAUGE_H * round->elapsed / 100, GAUGE_W - 2, GAUGE_H - 2, lime, red, 1);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
    if (!round->score) {
        round->score = pango_cairo_create_layout(cr);
        PangoFontDescription* font = floorFont("Times", -64, TRUE);
        pango_layout_set_font_description(round->score, font);
        pango_font_description_free(font);
        pango_layout_set_text(round->score, "0", -1); /* nobody answers: the score stays 0 */
    }
    pango_cairo_update_layout(cr, round->score);
    int w, h;
    pango_layout_get_pixel_size(round->score, &w, &h);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_move_to(cr, (GAUGE_W - w) / 2, (GAUGE_H - h) / 2);
    pango_cairo_show_layout(cr, round->score);
    cairo_restore(cr);
}

static gboolean tick(gpointer data) {
    ++((Round*)data)->ticks;
    return TRUE;
}

static gboolean roundClock(gpointer data) {
    Round* round = data;
    ++round->elapsed;
    GdkWindow* window = gtk_widget_get_window(round->client);
    if (window) {
        cairo_t* cr = gdk_cairo_create(window);
        drawGauge(round, cr);
        cairo_destroy(cr);
    }
    return round->elapsed < ROUND_TICKS;
}

/* The background and the gauge as the round set-up leaves it: empty, with the score. */
static gboolean onExpose(GtkWidget* client, GdkEventExpose* event, Round* round) {
    if (event->window != gtk_widget_get_window(client)) return FALSE;
    cairo_t* cr = gdk_cairo_create(event->window);
    gdk_cairo_region(cr, event->region);
    cairo_clip(cr);
    color(cr, 255, 174, 255);
    cairo_paint(cr);
    drawGauge(round, cr);
    cairo_destroy(cr);
    return FALSE;
}

int main(int argc, char** argv) {
    gtk_init(&argc, &argv);
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(window), "Round floor.");
    gtk_window_set_position(GTK_WINDOW(window), GTK_WIN_POS_CENTER);
    g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), NULL);

    static Round round;
    round.client = gtk_fixed_new();
    gtk_fixed_set_has_window(GTK_FIXED(round.client), TRUE);
    gtk_widget_set_size_request(round.client, 971, 521);
    g_signal_connect(round.client, "expose-event", G_CALLBACK(onExpose), &round);
    gtk_container_add(GTK_CONTAINER(window), round.client);

    GtkWidget* answer = editNew("", floorFont("Ubuntu", -53, TRUE), 0xFF0000, 3);
    gtk_entry_set_alignment(GTK_ENTRY(answer), 0.5f);
    GdkColor white = {0, 0xFFFF, 0xFFFF, 0xFFFF};
    gtk_widget_modify_base(answer, GTK_STATE_NORMAL, &white);
    placeControl(round.client, answer, 335, 368, 141, -1);
    gtk_widget_grab_focus(answer);

    g_timeout_add(456, tick, &round);
    g_timeout_add(800, roundClock, &round);
    gtk_widget_show_all(window);
    gtk_main();
    return 0;
}
