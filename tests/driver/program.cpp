// Starting the program in-process: its working directory, its message boxes, its window shown.
#include "program.h"

#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "event_loop.h"

namespace fs = std::filesystem;

namespace driver {

WorkDir::WorkDir(const std::string& prefix) {
    std::error_code error;
    std::string pattern = (fs::temp_directory_path(error) / (prefix + "-XXXXXX")).string();
    char buf[4096];
    if (error || !getcwd(buf, sizeof buf) || !mkdtemp(pattern.data())) return;
    oldDir_ = buf;
    path_ = pattern;
    entered_ = chdir(path_.c_str()) == 0;
    if (!entered_) fs::remove(path_, error);
}

WorkDir::~WorkDir() {
    if (!entered_ || chdir(oldDir_.c_str()) != 0) return;
    std::error_code ignored;
    // A test may have taken its own rights away from the directory.
    fs::permissions(path_, fs::perms::owner_all, ignored);
    fs::remove_all(path_, ignored);
}

namespace {
// Programs side by side on one X server all centre their windows, so a pointer left at the middle of
// the screen lies over the windows of other programs, which come and go. Whenever a popup list lets the
// pointer go, the toolkit walks the X server's windows under the pointer from the root down; one that
// another program destroys meanwhile ends that walk with a BadWindow error, fatal. The corner of the
// screen lies outside every window, and outside every popup list: the walk stops at the root.
void pointerToTheCorner() {
    Display* display = GDK_DISPLAY_XDISPLAY(gdk_display_get_default());
    XWarpPointer(display, None, DefaultRootWindow(display), 0, 0, 0, 0, 0, 0);
    XSync(display, False);
}
}  // namespace

bool openDisplay() {
    for (int attempt = 0; attempt < 40; ++attempt) {
        if (gtk_init_check(nullptr, nullptr)) {
            pointerToTheCorner();
            return true;
        }
        g_usleep(250000);
    }
    return false;
}

namespace {
constexpr int startLimitMs = 10000;

bool failed(std::string* why, const std::string& reason) {
    if (why) *why = reason;
    return false;
}

// What the driver waits for while the window comes up: the X server's word that the main window is
// mapped, and the client area's paints.
struct WindowWatch {
    bool mapped = false;
    int paints = 0;
    int paintsWhenMapped = 0;
};
WindowWatch watch;

gboolean onMapped(GtkWidget*, GdkEvent*, gpointer) {
    watch.mapped = true;
    watch.paintsWhenMapped = watch.paints;
    return FALSE;
}

gboolean onPainted(GtkWidget*, GdkEvent*, gpointer) {
    ++watch.paints;
    return FALSE;
}

// Waits for the client area to have been painted more than `paints` times, and for the X server to
// have drawn it and sent back what it caused.
bool paintedPast(int paints, std::string* why) {
    if (!settleWindow(startLimitMs) || !runUntil([=] { return watch.paints > paints; }, startLimitMs))
        return failed(why, "the main window was never painted");
    if (!settleWindow(startLimitMs)) return failed(why, "the main window's paint never reached the X server");
    return true;
}
}  // namespace

bool startProgram(std::string* why) {
    static bool initialised = false;
    if (!initialised) {
        RegisterMainIcon();
        if (!openDisplay()) {
            const char* display = std::getenv("DISPLAY");
            return failed(
                why, std::string("cannot open the X display ") + (display ? display : "(DISPLAY unset)"));
        }
        Application->Initialize();
        watchBoxes();
        initialised = true;
    }
    Application->CreateForm(Form1);
    watch = {};
    g_signal_connect_after(Form1->window(), "map-event", G_CALLBACK(onMapped), nullptr);
    g_signal_connect_after(Form1->clientFixed(), "expose-event", G_CALLBACK(onPainted), nullptr);
    Form1->Show();
    if (!runUntil([] { return watch.mapped; }, startLimitMs))
        return failed(why, "the main window was never mapped");
    // A paint before the server mapped the window may have been lost: the one that counts comes after.
    return paintedPast(watch.paintsWhenMapped, why);
}

bool keepWindowPixels(std::string* why) {
    GdkWindow* window = gtk_widget_get_window(Form1->window());
    XSetWindowAttributes attributes{};
    attributes.backing_store = Always;
    XChangeWindowAttributes(GDK_WINDOW_XDISPLAY(window), GDK_WINDOW_XID(window), CWBackingStore, &attributes);
    const int paints = watch.paints;
    gdk_window_invalidate_rect(window, nullptr, TRUE);
    return paintedPast(paints, why);
}

}  // namespace driver
