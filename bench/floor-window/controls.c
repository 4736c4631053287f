/* The window's controls that are widgets of their own, with their colors and fonts. */
#include "controls.h"

/* Color is $BBGGRR: the low byte goes to red, the next to green, the third to blue, and each 8-bit
   channel is scaled by 257 to fill 16 bits. For example 0xFF0000 gives red 0, green 0 and blue
   0xFF * 257 = 0xFFFF, and 0x80 in a channel gives 0x8080. The leading 0 is the pixel field. */
static GdkColor gdkColor(Color color) {
    GdkColor c = {0, (guint16)((color & 0xFF) * 257), (guint16)(((color >> 8) & 0xFF) * 257),
                  (guint16)(((color >> 16) & 0xFF) * 257)};
    return c;
}

/* Only the normal, pointer-over and pressed states are recolored; insensitive and selected keep
   the theme's colors. */
static const GtkStateType coloredStates[] = {GTK_STATE_NORMAL, GTK_STATE_PRELIGHT, GTK_STATE_ACTIVE};

/* THEME_COLOR has a bit above the 24 colour bits, so no $BBGGRR value equals it, and it leaves the
   theme's background untouched. */
static void setFace(GtkWidget* widget, Color color) {
    if (color == THEME_COLOR) return;
    GdkColor c = gdkColor(color);
    for (unsigned i = 0; i < G_N_ELEMENTS(coloredStates); ++i)
        gtk_widget_modify_bg(widget, coloredStates[i], &c);
}

/* The font is always applied, but the colors only when one is given. Both fg (used by labels) and
   text (used by entries) are set, so one helper serves labels, entries and combos alike. The cast
   only drops const for the GTK call. Callers free the description right after this returns. */
static void setFont(GtkWidget* widget, const PangoFontDescription* font, Color textColor) {
    gtk_widget_modify_font(widget, (PangoFontDescription*)font);
    if (textColor == THEME_COLOR) return;
    GdkColor c = gdkColor(textColor);
    for (unsigned i = 0; i < G_N_ELEMENTS(coloredStates); ++i) {
        gtk_widget_modify_fg(widget, coloredStates[i], &c);
        gtk_widget_modify_text(widget, coloredStates[i], &c);
    }
}

/* A maxLength of 0 or less sets no limit. The start view's name box passes 0, and the answer box
   passes 3. */
GtkWidget* editNew(const char* text, PangoFontDescription* font, Color textColor, int maxLength) {
    GtkWidget* edit = gtk_entry_new();
    setFont(edit, font, textColor);
    pango_font_description_free(font);
    if (maxLength > 0) gtk_entry_set_max_length(GTK_ENTRY(edit), maxLength);
    gtk_entry_set_text(GTK_ENTRY(edit), text);
    return edit;
}

/* A button's face: the text or the picture centred at its natural size. */
static GtkWidget* buttonAround(GtkWidget* content, Color face) {
    /* The alignment's scales of 0 keep the content at its natural size, centred in whatever size
       placeControl requests. Only the inside is shown; the button itself stays hidden until put or
       its caller shows it. */
    GtkWidget* button = gtk_button_new();
    GtkWidget* box = gtk_hbox_new(FALSE, 4);
    gtk_box_pack_start(GTK_BOX(box), content, TRUE, FALSE, 0);
    GtkWidget* align = gtk_alignment_new(0.5f, 0.5f, 0.0f, 0.0f);
    gtk_container_add(GTK_CONTAINER(align), box);
    gtk_container_add(GTK_CONTAINER(button), align);
    gtk_widget_show_all(align);
    setFace(button, face);
    return button;
}

/* The font and text color go on the label, not on the button, because the label draws the caption. */
GtkWidget* buttonNew(const char* caption, PangoFontDescription* font, Color textColor, Color face) {
    GtkWidget* label = gtk_label_new(caption);
    setFont(label, font, textColor);
    pango_font_description_free(font);
    return buttonAround(label, face);
}

/* Takes the caller's reference to glyph and drops it once the image widget holds the picture. */
GtkWidget* pictureButtonNew(GdkPixbuf* glyph, Color face) {
    GtkWidget* image = gtk_image_new_from_pixbuf(glyph);
    g_object_unref(glyph);
    return buttonAround(image, face);
}

/* The font and color are set on both the combo and its inner entry, so the typed text matches. The
   entry is shown here because the caller shows only the combo, without its children. */
GtkWidget* comboEntryNew(const char* text, PangoFontDescription* font, Color textColor, int maxLength) {
    GtkWidget* combo = gtk_combo_box_entry_new_text();
    GtkWidget* entry = gtk_bin_get_child(GTK_BIN(combo));
    setFont(combo, font, textColor);
    setFont(entry, font, textColor);
    pango_font_description_free(font);
    gtk_entry_set_max_length(GTK_ENTRY(entry), maxLength);
    gtk_entry_set_text(GTK_ENTRY(entry), text);
    gtk_widget_show(entry);
    return combo;
}

/* A single string column with hidden headers. The view keeps the store, so the local reference is
   dropped. The text keeps the theme's color. Only the view is shown; the scrolled window is left
   to the caller. */
GtkWidget* listNew(PangoFontDescription* font) {
    GtkWidget* scrolled = gtk_scrolled_window_new(NULL, NULL);
    gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scrolled), GTK_POLICY_AUTOMATIC, GTK_POLICY_AUTOMATIC);
    gtk_scrolled_window_set_shadow_type(GTK_SCROLLED_WINDOW(scrolled), GTK_SHADOW_IN);
    GtkListStore* store = gtk_list_store_new(1, G_TYPE_STRING);
    GtkWidget* view = gtk_tree_view_new_with_model(GTK_TREE_MODEL(store));
    g_object_unref(store);
    gtk_tree_view_set_headers_visible(GTK_TREE_VIEW(view), FALSE);
    gtk_tree_view_insert_column_with_attributes(GTK_TREE_VIEW(view), -1, "", gtk_cell_renderer_text_new(),
                                                "text", 0, NULL);
    setFont(view, font, THEME_COLOR);
    pango_font_description_free(font);
    gtk_container_add(GTK_CONTAINER(scrolled), view);
    gtk_widget_show(view);
    return scrolled;
}

/* A width or height of -1 leaves that side at the control's natural size. */
void placeControl(GtkWidget* fixed, GtkWidget* control, int x, int y, int width, int height) {
    gtk_widget_set_size_request(control, width, height);
    gtk_fixed_put(GTK_FIXED(fixed), control, x, y);
}
