#include "window_support.h"

#include <gdk/gdkx.h>

#include <chrono>
#include <fstream>

#include "state.h"

ClientShot::ClientShot(GtkWidget* container, int x, int y, int width, int height) : x_(x), y_(y) {
    gdk_flush();
    GdkWindow* window = gtk_widget_get_window(container);
    if (window) pixbuf_ = gdk_pixbuf_get_from_drawable(nullptr, window, nullptr, x, y, 0, 0, width, height);
}

ClientShot::~ClientShot() {
    if (pixbuf_) g_object_unref(pixbuf_);
}

Rgb ClientShot::at(int x, int y) const {
    int col = x - x_, row = y - y_;
    if (!pixbuf_ || col < 0 || row < 0 || col >= gdk_pixbuf_get_width(pixbuf_) || row >= gdk_pixbuf_get_height(pixbuf_))
        return {-1, -1, -1};
    const guchar* p = gdk_pixbuf_get_pixels(pixbuf_) + row * gdk_pixbuf_get_rowstride(pixbuf_) +
                      col * gdk_pixbuf_get_n_channels(pixbuf_);
    return {p[0], p[1], p[2]};
}

bool ClientShot::operator==(const ClientShot& other) const {
    if (!pixbuf_ || !other.pixbuf_) return false;
    int w = gdk_pixbuf_get_width(pixbuf_), h = gdk_pixbuf_get_height(pixbuf_);
    if (w != gdk_pixbuf_get_width(other.pixbuf_) || h != gdk_pixbuf_get_height(other.pixbuf_)) return false;
    for (int row = 0; row < h; ++row)
        for (int col = 0; col < w; ++col)
            if (at(x_ + col, y_ + row) != other.at(other.x_ + col, other.y_ + row)) return false;
    return true;
}

void keepContentsWhenCovered() {
    GdkWindow* window = gtk_widget_get_window(Form1->window());
    XSetWindowAttributes attributes{};
    attributes.backing_store = Always;
    XChangeWindowAttributes(GDK_WINDOW_XDISPLAY(window), GDK_WINDOW_XID(window), CWBackingStore, &attributes);
    gdk_window_invalidate_rect(window, nullptr, TRUE);
    settleWindow();
}

void settleWindow(int ms) {
    gdk_window_process_all_updates();
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < deadline) {
        if (gtk_events_pending()) gtk_main_iteration_do(FALSE);
        else g_usleep(2000);
    }
    gdk_window_process_all_updates();
    gdk_flush();
}

void requestClose() {
    GdkEvent* event = gdk_event_new(GDK_DELETE);
    event->any.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(Form1->window())));
    event->any.send_event = TRUE;
    gtk_main_do_event(event);
    gdk_event_free(event);
}

std::string playerFile(const std::string& name) { return state::playersDir + name; }

void playRoundWithPoints(const std::string& name, int level, int points) {
    // A file as registration writes it, with the level reached.
    std::ofstream(playerFile(name), std::ios::binary) << "Ton niveau\n" << level << "\nTes résultats :\n";
    gtk_entry_set_text(GTK_ENTRY(Form1->ComboBox1->entry()), name.c_str());
    gtk_button_clicked(GTK_BUTTON(Form1->BitBtn1->widget()));
    state::score = points;
}
