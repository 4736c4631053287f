#include "program_fixture.h"

#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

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

void ProgramTest::pump() {
    while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
}

bool ProgramTest::runUntil(const std::function<bool()>& done, int limitMs) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        if (gtk_events_pending()) gtk_main_iteration_do(FALSE);
        else g_usleep(2000);
    }
    return true;
}

void ProgramTest::runFor(int ms) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < deadline) {
        if (gtk_events_pending()) gtk_main_iteration_do(FALSE);
        else g_usleep(2000);
    }
}

Rgb ProgramTest::clientPixel(int x, int y) {
    gdk_flush();
    GdkWindow* window = gtk_widget_get_window(Form1->clientFixed());
    GdkPixbuf* pixbuf = gdk_pixbuf_get_from_drawable(nullptr, window, nullptr, x, y, 0, 0, 1, 1);
    if (!pixbuf) return {-1, -1, -1};
    const guchar* p = gdk_pixbuf_get_pixels(pixbuf);
    Rgb c{p[0], p[1], p[2]};
    g_object_unref(pixbuf);
    return c;
}

void ProgramTest::writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string ProgramTest::readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool ProgramTest::exists(const std::string& path) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0;
}
