// The in-process program fixture and the steps the tests share.
#include "program_fixture.h"

#include <gdk/gdkkeysyms.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "state.h"

// X11 names its fifth pointer button so; here the name is the form's "Inscrire" button.
#undef Button5

namespace fs = std::filesystem;

std::ostream& operator<<(std::ostream& out, const Rgb& c) {
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

void ProgramTest::SetUp() {
    char buf[4096];
    oldDir_ = getcwd(buf, sizeof buf);
    std::string pattern = std::filesystem::temp_directory_path().string() + "/tivolane-test-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    ASSERT_NE(mkdtemp(name.data()), nullptr);
    workDir = name.data();
    ASSERT_EQ(chdir(workDir.c_str()), 0);
    testhooks::setBoxObserver([this](testhooks::BoxKind kind, const std::string& text) {
        boxes.push_back({kind, text});
        return boxAnswer;
    });
}

void ProgramTest::TearDown() {
    if (chdir(oldDir_.c_str()) != 0) return;
    std::error_code ignored;
    std::filesystem::permissions(workDir, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(workDir, ignored);
}

void ProgramTest::startProgram() {
    static bool initialised = false;
    if (!initialised) {
        RegisterMainIcon();
        // Many tests start side by side on one X server: a busy server may refuse a connection for a
        // moment, which is no fault of the program under test.
        for (int attempt = 0; attempt < 20 && !gtk_init_check(nullptr, nullptr); ++attempt) g_usleep(250000);
        Application->Initialize();
        initialised = true;
    }
    Application->CreateForm(Form1);
    Form1->Show();
    ASSERT_TRUE(runUntil([] { return gtk_widget_get_mapped(Form1->clientFixed()); }));
    // Tests run side by side on one X server, their windows all centred: the server keeps each window's
    // pixels even where another covers it, so reading them back gives this window's own.
    GdkWindow* window = gtk_widget_get_window(Form1->window());
    XSetWindowAttributes attributes{};
    attributes.backing_store = Always;
    XChangeWindowAttributes(GDK_WINDOW_XDISPLAY(window), GDK_WINDOW_XID(window), CWBackingStore, &attributes);
    gdk_window_invalidate_rect(window, nullptr, TRUE);
    runFor(100);
}

namespace {
void pumpPending() {
    while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
}

// A key event as the X server sends it for the window; the toolkit hands it to the window's focus
// widget, or to the grab's owner while a popup has the keyboard.
void deliverKey(GdkWindow* window, guint keyval, guint modifiers) {
    GdkKeymapKey* entries = nullptr;
    gint count = 0;
    guint16 keycode = 0;
    if (gdk_keymap_get_entries_for_keyval(nullptr, keyval, &entries, &count) && count > 0) keycode = entries[0].keycode;
    g_free(entries);

    GdkEvent* event = gdk_event_new(GDK_KEY_PRESS);
    event->key.window = GDK_WINDOW(g_object_ref(window));
    event->key.send_event = TRUE;
    event->key.time = GDK_CURRENT_TIME;
    event->key.keyval = keyval;
    event->key.state = modifiers;
    event->key.hardware_keycode = keycode;
    gtk_main_do_event(event);
    gdk_event_free(event);
}

void runEventsFor(int ms) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < deadline) {
        if (gtk_events_pending()) gtk_main_iteration_do(FALSE);
        else g_usleep(2000);
    }
}

std::string bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}
}  // namespace

void ProgramTest::pump() { pumpPending(); }

bool ProgramTest::runUntil(const std::function<bool()>& done, int limitMs) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        if (gtk_events_pending()) gtk_main_iteration_do(FALSE);
        else g_usleep(2000);
    }
    return true;
}

void ProgramTest::runFor(int ms) { runEventsFor(ms); }

Rgb ProgramTest::clientPixel(int x, int y) { return ClientShot(Form1->clientFixed(), x, y, 1, 1).at(x, y); }

void ProgramTest::writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string ProgramTest::readFile(const std::string& path) { return bytesOf(path); }

bool ProgramTest::exists(const std::string& path) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0;
}

std::string playerFile(const std::string& name) { return state::playersDir + name; }

std::string registeredFile(const std::string& levelLine) { return "Ton niveau\n" + levelLine + "\nTes résultats :\n"; }

std::string registeredFile(int level) { return registeredFile(std::to_string(level)); }

void writeRegisteredPlayer(const std::string& name, const std::string& levelLine) {
    fs::create_directories(state::playersDir);
    std::ofstream(playerFile(name), std::ios::binary) << registeredFile(levelLine);
}

void writeRegisteredPlayer(const std::string& name, int level) { writeRegisteredPlayer(name, std::to_string(level)); }

std::map<std::string, std::string> fileTree(const std::string& root) {
    std::map<std::string, std::string> tree;
    std::error_code ignored;
    for (fs::recursive_directory_iterator it(root, ignored), end; it != end; it.increment(ignored)) {
        const std::string path = it->path().string();
        if (it->is_symlink()) tree[path] = "<link> " + fs::read_symlink(it->path(), ignored).string();
        else if (it->is_directory()) tree[path] = "<dir>";
        else if (!it->is_regular_file()) tree[path] = "<special>";  // a FIFO would block the reading
        else tree[path] = bytesOf(path);
    }
    return tree;
}

std::string nameOfBytes(size_t bytes) {
    std::string name;
    for (size_t i = 0; i < bytes; ++i) name += static_cast<char>('a' + i % 26);
    return name;
}

namespace {
std::vector<std::string> linesOf(const TStrings& strings) {
    std::vector<std::string> lines;
    for (int i = 0; i < strings.Count(); ++i) lines.push_back(strings.Strings(i));
    return lines;
}
}  // namespace

std::vector<std::string> comboLines() { return linesOf(*Form1->ComboBox1->Items()); }

std::vector<std::string> resultLines() { return linesOf(*Form1->ListBox1->Items()); }

void choosePlayer(const std::string& name) {
    gtk_entry_set_text(GTK_ENTRY(Form1->ComboBox1->entry()), name.c_str());
    pumpPending();
}

std::vector<std::string> shownComboLines() {
    std::vector<std::string> lines;
    GtkTreeModel* model = gtk_combo_box_get_model(GTK_COMBO_BOX(Form1->ComboBox1->widget()));
    GtkTreeIter iter;
    for (bool more = model && gtk_tree_model_get_iter_first(model, &iter); more;
         more = gtk_tree_model_iter_next(model, &iter)) {
        gchar* text = nullptr;
        gtk_tree_model_get(model, &iter, 0, &text, -1);
        lines.push_back(text ? text : "");
        g_free(text);
    }
    return lines;
}

namespace {
// The list that the player box has popped up: the tree view of its popup window, or its menu.
GtkWidget* poppedUpList() {
    GtkWidget* found = nullptr;
    GList* toplevels = gtk_window_list_toplevels();
    for (GList* l = toplevels; l && !found; l = l->next) {
        auto* window = static_cast<GtkWidget*>(l->data);
        if (window == Form1->window() || !gtk_widget_get_visible(window)) continue;
        GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(window));
        if (focus && GTK_IS_TREE_VIEW(focus)) found = focus;
    }
    g_list_free(toplevels);
    if (found) return found;
    GList* menus = gtk_menu_get_for_attach_widget(Form1->ComboBox1->widget());
    return menus ? static_cast<GtkWidget*>(menus->data) : nullptr;
}
}  // namespace

void chooseFromList(const std::string& line) {
    pumpPending();
    const auto lines = comboLines();
    const auto at = std::find(lines.begin(), lines.end(), line);
    ASSERT_NE(at, lines.end()) << "the player box does not list " << line;
    const int row = static_cast<int>(at - lines.begin());

    // The list pops up only once it has grabbed the pointer and the keyboard, which a program beside
    // ours on the X server may hold for a moment.
    GtkComboBox* box = GTK_COMBO_BOX(Form1->ComboBox1->widget());
    gboolean shown = FALSE;
    for (int attempt = 0; attempt < 50 && !shown; ++attempt) {
        if (attempt > 0) g_usleep(100000);
        gtk_combo_box_popup(box);
        pumpPending();
        g_object_get(box, "popup-shown", &shown, nullptr);
    }
    ASSERT_TRUE(shown) << "the player box's list did not pop up";
    GtkWidget* list = poppedUpList();
    ASSERT_NE(list, nullptr);

    if (GTK_IS_TREE_VIEW(list)) {
        GtkTreePath* path = gtk_tree_path_new_from_indices(row, -1);
        gtk_tree_view_set_cursor(GTK_TREE_VIEW(list), path, nullptr, FALSE);
        gtk_tree_path_free(path);
    } else {
        GList* items = gtk_container_get_children(GTK_CONTAINER(list));
        gtk_menu_shell_select_item(GTK_MENU_SHELL(list), static_cast<GtkWidget*>(g_list_nth_data(items, row)));
        g_list_free(items);
    }
    deliverKey(gtk_widget_get_window(gtk_widget_get_toplevel(list)), GDK_KEY_Return, 0);
    pumpPending();
    g_object_get(box, "popup-shown", &shown, nullptr);
    EXPECT_FALSE(shown) << "Enter did not close the player box's list";
}

void registerPlayer(const std::string& name) {
    Form1->Edit2->setText(name);
    click(Form1->Button5);
}

void click(TButton* button) {
    gtk_button_clicked(GTK_BUTTON(button->widget()));
    pumpPending();
}

void activate(TMenuItem* item) {
    gtk_menu_item_activate(GTK_MENU_ITEM(item->widget()));
    pumpPending();
}

void requestClose() {
    GdkEvent* event = gdk_event_new(GDK_DELETE);
    event->any.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(Form1->window())));
    event->any.send_event = TRUE;
    gtk_main_do_event(event);
    gdk_event_free(event);
    pumpPending();
}

void press(char key) {
    guint keyval = key == '\b' ? GDK_KEY_BackSpace : key == '\r' ? GDK_KEY_Return : gdk_unicode_to_keyval(key);
    // Key events go to the toplevel, which hands them to its focus widget.
    deliverKey(gtk_widget_get_window(Form1->Edit1->widget()), keyval, 0);
}

void pressKey(unsigned keyval, unsigned modifiers) {
    // A pupil types in a window that has the keyboard focus; windows of tests beside this one may hold
    // the X server's focus, and the toolkit's Tab does not leave a button of a window without it.
    GtkWidget* window = Form1->window();
    if (!gtk_window_has_toplevel_focus(GTK_WINDOW(window))) {
        GdkEvent* focus = gdk_event_new(GDK_FOCUS_CHANGE);
        focus->focus_change.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(window)));
        focus->focus_change.send_event = TRUE;
        focus->focus_change.in = TRUE;
        gtk_main_do_event(focus);
        gdk_event_free(focus);
    }
    deliverKey(gtk_widget_get_window(window), keyval, modifiers);
    pumpPending();
}

void type(const std::string& keys) {
    Form1->Edit1->SetFocus();
    for (char key : keys) press(key);
}

void settleWindow(int ms) {
    gdk_window_process_all_updates();
    runEventsFor(ms);
    gdk_window_process_all_updates();
    gdk_flush();
}

ClientShot::ClientShot(GtkWidget* container, int x, int y, int width, int height)
    : x_(x), y_(y), width_(width), height_(height) {
    gdk_flush();
    GdkWindow* window = gtk_widget_get_window(container);
    if (window) pixbuf_ = gdk_pixbuf_get_from_drawable(nullptr, window, nullptr, x, y, 0, 0, width, height);
}

ClientShot::~ClientShot() {
    if (pixbuf_) g_object_unref(pixbuf_);
}

Rgb ClientShot::at(int x, int y) const {
    const int col = x - x_, row = y - y_;
    if (!pixbuf_ || col < 0 || row < 0 || col >= width_ || row >= height_) return {-1, -1, -1};
    const guchar* p = gdk_pixbuf_get_pixels(pixbuf_) + row * gdk_pixbuf_get_rowstride(pixbuf_) +
                      col * gdk_pixbuf_get_n_channels(pixbuf_);
    return {p[0], p[1], p[2]};
}

bool ClientShot::operator==(const ClientShot& other) const {
    if (!pixbuf_ || !other.pixbuf_ || width_ != other.width_ || height_ != other.height_) return false;
    for (int row = 0; row < height_; ++row)
        for (int col = 0; col < width_; ++col)
            if (at(x_ + col, y_ + row) != other.at(other.x_ + col, other.y_ + row)) return false;
    return true;
}
