/* The program's main window right after start-up, written out by hand: the play view on the client
 * area, the end-of-round panel hidden, and the entry panel over both. */
#include "start_view.h"

#include "commencer_bmp.h"
#include "controls.h"
#include "font.h"
#include "logo_bmp.h"
#include "marker_png.h"
#include "picture.h"
#include "placeholder_png.h"
#include "surface.h"

#define BLACK 0x000000u

// Static because each expose handler keeps a pointer to its Surface for the whole life of the
// window.
static Surface client, endPanel, entryPanel;
// The control that takes the keyboard focus first.
static GtkWidget* firstFocus;

// items ends at a NULL entry. Everything is shown here because the bar itself is later shown with
// gtk_widget_show, which does not show children.
static GtkWidget* menuWithItems(const char* title, const char* const* items) {
    GtkWidget* top = gtk_menu_item_new_with_label(title);
    GtkWidget* menu = gtk_menu_new();
    for (; *items; ++items) gtk_menu_shell_append(GTK_MENU_SHELL(menu), gtk_menu_item_new_with_label(*items));
    gtk_menu_item_set_submenu(GTK_MENU_ITEM(top), menu);
    gtk_widget_show_all(top);
    return top;
}

static GtkWidget* menuBarNew(void) {
    static const char* const fileItems[] = {"Niveau précédent", "Niveau suivant", "Changer de joueur",
                                            "Quitter", NULL};
    static const char* const infoItems[] = {"A propos ...", NULL};
    GtkWidget* bar = gtk_menu_bar_new();
    gtk_menu_shell_append(GTK_MENU_SHELL(bar), menuWithItems("Fichier", fileItems));
    gtk_menu_shell_append(GTK_MENU_SHELL(bar), menuWithItems("Informations", infoItems));
    /* 546 outer pixels minus the 521 of the client area. */
    gtk_widget_set_size_request(bar, -1, 25);
    gtk_widget_show(bar);
    return bar;
}

/* Places a control and shows it unless it starts hidden or disabled. */
static GtkWidget* put(GtkWidget* fixed, GtkWidget* control, int x, int y, int width, int height,
                      gboolean shown, gboolean enabled) {
    // Hidden controls are still placed, so showing them later needs no layout. A disabled control
    // is still shown, only greyed.
    placeControl(fixed, control, x, y, width, height);
    if (shown) gtk_widget_show(control);
    if (!enabled) gtk_widget_set_sensitive(control, FALSE);
    return control;
}

static void setFocusChain(GtkWidget* fixed, GtkWidget** controls, int count) {
    GList* chain = NULL;
    // Prepending from the last element keeps the chain in the array's order.
    for (int i = count - 1; i >= 0; --i) chain = g_list_prepend(chain, controls[i]);
    gtk_container_set_focus_chain(GTK_CONTAINER(fixed), chain);
    g_list_free(chain);
}

// Items are painted in the order they are added. The 971 x 546 shape therefore covers the 0xFFAEF9
// background, and the marker, added last, lies over the placeholder picture. The client uses 7 of
// the 8 item slots.
static GtkWidget* playView(void) {
    GtkWidget* fixed = surfaceNew(&client, 0xFFAEF9, FALSE, 1, 1);
    surfaceAddShape(&client, 0, 0, 971, 546, 0xFFAEFF);
    surfaceAddImage(&client, 72, 59, 720, 270, decodePng(placeholder_png, placeholder_png_size));
    surfaceAddBlock(&client, 831, 16, 120, 474, 0xAA10AA);
    surfaceAddLabel(&client, 51, 7, "Tu indiques, dans le cadre blanc, le nombre indiqué sur la graduation. ",
                    floorFont("Times New Roman", -21, FALSE), BLACK, FALSE);
    surfaceAddLabel(&client, 16, 368, "Niveau suivant : 20 points minimum.", floorFont("Sans", -13, FALSE),
                    BLACK, FALSE);
    // The "NON" label is laid out now but hidden, so the first paint skips it.
    surfaceAddLabel(&client, 372, 449, "NON", floorFont("UnBatang", -32, FALSE), 0x0000FF, TRUE);
    surfaceAddImage(&client, 67, 66, 66, 78, decodePng(marker_png, marker_png_size));
    gtk_widget_show(fixed);

    // The answer box starts holding "9", accepts at most 3 characters and has a white base so its
    // field stays white.
    GtkWidget* answer = editNew("9", floorFont("Ubuntu", -53, TRUE), 0xFF0000, 3);
    gtk_entry_set_alignment(GTK_ENTRY(answer), 0.5f);
    GdkColor white = {0, 0xFFFF, 0xFFFF, 0xFFFF};
    gtk_widget_modify_base(answer, GTK_STATE_NORMAL, &white);
    put(fixed, answer, 335, 368, 141, -1, TRUE, TRUE);
    // The check button starts disabled and the start button hidden, as before any round.
    GtkWidget* check =
        put(fixed, buttonNew("Vérifier", floorFont("Times New Roman", -19, TRUE), BLACK, THEME_COLOR), 482,
            376, 126, 46, TRUE, FALSE);
    GtkWidget* start =
        put(fixed, pictureButtonNew(decodePicture(commencer_bmp, commencer_bmp_size), 0xFF0000), 480, 352,
            213, 121, FALSE, TRUE);

    // The end panel starts hidden, but its buttons are shown so they appear as soon as the panel
    // is. Their positive font heights are cell heights, so the characters take about 85 % of 24,
    // 18 and 14 pixels.
    GtkWidget* end =
        put(fixed, surfaceNew(&endPanel, 0x00FF80, TRUE, 234, 314), 310, 34, 234, 314, FALSE, TRUE);
    GtkWidget* endButtons[] = {
        put(end, buttonNew("Continuer", floorFont("charter", 24, FALSE), THEME_COLOR, 0xFFAEFF), 32, 22, 173,
            74, TRUE, TRUE),
        put(end, buttonNew("Autre joueur", floorFont("charter", 18, FALSE), THEME_COLOR, 0xCF6198), 32, 166,
            173, 57, TRUE, TRUE),
        put(end, buttonNew("Quitter", floorFont("charter", 14, FALSE), THEME_COLOR, 0xCFCC9E), 60, 246, 116,
            51, TRUE, TRUE),
    };
    setFocusChain(end, endButtons, G_N_ELEMENTS(endButtons));

    GtkWidget* entry =
        put(fixed, surfaceNew(&entryPanel, 0xFFDDDD, TRUE, 952, 506), 10, 6, 952, 506, TRUE, TRUE);
    surfaceAddPicture(&entryPanel, 8, 8, 124, 123, decodePicture(logo_bmp, logo_bmp_size));
    surfaceAddLabel(&entryPanel, 506, 11, "16 niveaux disponibles - Nombres 1 à 107",
                    floorFont("Sans", -13, FALSE), BLACK, FALSE);
    // Player names may be up to 65535 characters.
    GtkWidget* players =
        put(entry, comboEntryNew("Qui joue ?", floorFont("UnBatang", -32, FALSE), 0x800080, 65535), 59, 245,
            331, -1, TRUE, TRUE);
    GtkWidget* play = put(entry, buttonNew("Jouer", floorFont("Sans", -32, TRUE), BLACK, 0x6032CF), 151, 327,
                          143, 122, TRUE, FALSE);
    // A maxLength of 0 leaves the name box without a limit.
    GtkWidget* name =
        put(entry, editNew("Inscrire nouveau joueur ici.", floorFont("UnBatang", -21, FALSE), BLACK, 0), 138,
            57, 284, -1, TRUE, TRUE);
    GtkWidget* enrol = put(entry, buttonNew("Inscrire", floorFont("UnBatang", -19, FALSE), BLACK, 0x46CF5E),
                           208, 95, 115, 38, TRUE, TRUE);
    GtkWidget* results = put(entry, listNew(floorFont("Sans", -16, FALSE)), 459, 40, 476, 456, TRUE, TRUE);
    // Focus goes to the entry inside the combo, the widget that takes typed keys, not to the
    // combo.
    firstFocus = gtk_bin_get_child(GTK_BIN(players));
    GtkWidget* entryOrder[] = {players, play, name, enrol, results};
    setFocusChain(entry, entryOrder, G_N_ELEMENTS(entryOrder));

    // The client's tab order: the answer box, then the start button, the two panels and the check
    // button last.
    GtkWidget* clientOrder[] = {answer, start, entry, end, check};
    setFocusChain(fixed, clientOrder, G_N_ELEMENTS(clientOrder));
    return fixed;
}

// The default size of 971 x 546 is the 521-pixel client area plus the 25-pixel menu bar.
GtkWidget* startViewNew(const char* title) {
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(window), title);
    gtk_window_set_default_size(GTK_WINDOW(window), 971, 546);
    gtk_window_set_position(GTK_WINDOW(window), GTK_WIN_POS_CENTER);
    GtkWidget* box = gtk_vbox_new(FALSE, 0);
    gtk_container_add(GTK_CONTAINER(window), box);
    // playView runs first because it sets firstFocus, which the grab below needs. Packing at the
    // end keeps the menu bar above it regardless of call order.
    gtk_box_pack_end(GTK_BOX(box), playView(), TRUE, TRUE, 0);
    gtk_box_pack_start(GTK_BOX(box), menuBarNew(), FALSE, FALSE, 0);
    // Only the box is shown; the window is left for the caller to show.
    gtk_widget_show(box);
    // As ours: the first focus is in the player box.
    gtk_widget_grab_focus(firstFocus);
    return window;
}
