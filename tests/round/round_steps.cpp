#include "round_steps.h"

#include <X11/Xlib.h>
#include <gdk/gdkkeysyms.h>
#include <gdk/gdkx.h>

#include <cstring>
#include <filesystem>
#include <memory>

#include "components/resources.h"
#include "state.h"

void RoundTest::startWindow() {
    startProgram();
    // Tests run side by side on one X server with their windows at the same place: backing store makes
    // the server keep what this window shows under the others.
    GdkWindow* toplevel = gtk_widget_get_window(Form1->window());
    XSetWindowAttributes attributes{};
    attributes.backing_store = Always;
    XChangeWindowAttributes(GDK_WINDOW_XDISPLAY(toplevel), GDK_WINDOW_XID(toplevel), CWBackingStore, &attributes);
    gdk_window_invalidate_rect(toplevel, nullptr, TRUE);
    gdk_window_process_all_updates();
    runFor(50);
}

std::string RoundTest::playerFile(const std::string& name) { return state::playersDir + name; }

void RoundTest::registerPlayer(const std::string& name, const std::string& levelLine) {
    std::filesystem::create_directories(state::playersDir);
    writeFile(playerFile(name), "Ton niveau\n" + levelLine + "\nTes résultats :\n");
}

void RoundTest::choosePlayer(const std::string& name) {
    gtk_entry_set_text(GTK_ENTRY(Form1->ComboBox1->entry()), name.c_str());
    pump();
}

void RoundTest::playAt(const std::string& name, const std::string& levelLine) {
    registerPlayer(name, levelLine);
    choosePlayer(name);
    ASSERT_TRUE(Form1->BitBtn1->Enabled()) << "the player file did not load";
    click(Form1->BitBtn1);
}

void RoundTest::startRound(const std::string& name, const std::string& levelLine) {
    ASSERT_NO_FATAL_FAILURE(playAt(name, levelLine));
    ASSERT_TRUE(Form1->commence->Visible());
    click(Form1->commence);
    ASSERT_NE(state::targetNumber, 0);
}

void RoundTest::click(TButton* button) {
    gtk_button_clicked(GTK_BUTTON(button->widget()));
    pump();
}

void RoundTest::activate(TMenuItem* item) {
    gtk_menu_item_activate(GTK_MENU_ITEM(item->widget()));
    pump();
}

void RoundTest::press(char key) {
    guint keyval = key == '\b' ? GDK_KEY_BackSpace : key == '\r' ? GDK_KEY_Return : gdk_unicode_to_keyval(key);
    GdkKeymapKey* entries = nullptr;
    gint count = 0;
    guint16 keycode = 0;
    if (gdk_keymap_get_entries_for_keyval(nullptr, keyval, &entries, &count) && count > 0) keycode = entries[0].keycode;
    g_free(entries);

    GdkEvent* event = gdk_event_new(GDK_KEY_PRESS);
    event->key.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(Form1->Edit1->widget())));
    event->key.send_event = TRUE;
    event->key.time = GDK_CURRENT_TIME;
    event->key.keyval = keyval;
    event->key.hardware_keycode = keycode;
    gtk_main_do_event(event);
    gdk_event_free(event);
}

void RoundTest::type(const std::string& keys) {
    Form1->Edit1->SetFocus();
    for (char key : keys) press(key);
}

bool RoundTest::answerBoxHasFocus() {
    return gtk_window_get_focus(GTK_WINDOW(Form1->window())) == Form1->Edit1->widget();
}

ClientRegion::ClientRegion(int x, int y, int width, int height) : x_(x), y_(y), width_(width), height_(height) {
    gdk_flush();
    GdkWindow* window = gtk_widget_get_window(Form1->clientFixed());
    if (window) pixbuf_ = gdk_pixbuf_get_from_drawable(nullptr, window, nullptr, x, y, 0, 0, width, height);
}

ClientRegion::~ClientRegion() {
    if (pixbuf_) g_object_unref(pixbuf_);
}

Rgb ClientRegion::at(int x, int y) const {
    const int col = x - x_, row = y - y_;
    if (!pixbuf_ || col < 0 || row < 0 || col >= width_ || row >= height_) return {-1, -1, -1};
    const guchar* p = gdk_pixbuf_get_pixels(pixbuf_) + row * gdk_pixbuf_get_rowstride(pixbuf_) +
                      col * gdk_pixbuf_get_n_channels(pixbuf_);
    return {p[0], p[1], p[2]};
}

bool ClientRegion::sameAs(const ClientRegion& other) const {
    if (!pixbuf_ || !other.pixbuf_ || width_ != other.width_ || height_ != other.height_) return false;
    for (int row = 0; row < height_; ++row)
        for (int col = 0; col < width_; ++col)
            if (at(x_ + col, y_ + row) != other.at(other.x_ + col, other.y_ + row)) return false;
    return true;
}

void repaintGaugeArea() {
    GdkWindow* window = gtk_widget_get_window(Form1->clientFixed());
    GdkRectangle area{gaugeLeft, gaugeTop, gaugeWidth, gaugeHeight};
    gdk_window_invalidate_rect(window, &area, FALSE);
    gdk_window_process_updates(window, FALSE);
    gdk_flush();
}

PictureLoads::PictureLoads(TImage* image) {
    TPicture* picture = image->Picture();
    picture->OnChange = [count = count_, repaint = picture->OnChange] {
        ++*count;
        if (repaint) repaint();
    };
}

bool showsResource(const TGraphic& graphic, const std::string& name) {
    std::unique_ptr<TGraphic> expected;
    if (std::strcmp(graphic.ResourceType(), "PNG") == 0) expected = std::make_unique<TPortableNetworkGraphic>();
    else expected = std::make_unique<TBitmap>();
    expected->LoadFromResourceName(name);
    GdkPixbuf* a = graphic.pixbuf();
    GdkPixbuf* b = expected->pixbuf();
    if (!a || !b) return false;
    const int width = gdk_pixbuf_get_width(a), height = gdk_pixbuf_get_height(a);
    const int channels = gdk_pixbuf_get_n_channels(a);
    if (width != gdk_pixbuf_get_width(b) || height != gdk_pixbuf_get_height(b) ||
        channels != gdk_pixbuf_get_n_channels(b))
        return false;
    for (int row = 0; row < height; ++row)
        if (std::memcmp(gdk_pixbuf_get_pixels(a) + row * gdk_pixbuf_get_rowstride(a),
                        gdk_pixbuf_get_pixels(b) + row * gdk_pixbuf_get_rowstride(b), size_t(width) * channels) != 0)
            return false;
    return true;
}
