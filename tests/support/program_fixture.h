// A test fixture that runs the real program in-process: a fresh temporary working directory, the main
// window built from its form description and shown under the test's X server, and helpers to let the
// event loop run, answer message boxes and read the window's pixels back from the X server. Below it,
// the steps many tests share: player files, what a pupil does in the window, and regions read back.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Unit1.h"
#include "components/dialogs.h"

#include <gtk/gtk.h>

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Rgb& c);

struct SeenBox {
    testhooks::BoxKind kind;
    std::string text;
};

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Builds the main window (running FormCreate) and shows it, as the main block does; waits until
    // it is on the screen and painted.
    void startProgram();

    // Lets the event loop run every pending event.
    void pump();
    // Lets the event loop run, waiting for events, until done() holds or the limit passes; returns done().
    bool runUntil(const std::function<bool()>& done, int limitMs = 5000);
    // Lets the event loop run for a while.
    void runFor(int ms);

    // Every message box that opened, in order; each is answered at once with `boxAnswer` unless that
    // is empty, which leaves it open (answer it with testhooks::answerOpenBox).
    std::vector<SeenBox> boxes;
    std::optional<bool> boxAnswer = true;

    // A pixel of the window's client area, read back from the X server.
    Rgb clientPixel(int x, int y);

    // Files in the working directory.
    static void writeFile(const std::string& path, const std::string& bytes);
    static std::string readFile(const std::string& path);
    static bool exists(const std::string& path);

    std::string workDir;

private:
    std::string oldDir_;
};

// The path of a player's file in the players directory.
std::string playerFile(const std::string& name);
// A player file as the registration writes it, with `levelLine` (the level) as its second line.
std::string registeredFile(const std::string& levelLine);
std::string registeredFile(int level);
// Writes that file for the player, creating the players directory when needed.
void writeRegisteredPlayer(const std::string& name, const std::string& levelLine);
void writeRegisteredPlayer(const std::string& name, int level);
// The bytes of every file under root, by path; a directory reads as "<dir>", a symbolic link as
// "<link> " and its target, without being followed, and any other entry that is no regular file as
// "<special>".
std::map<std::string, std::string> fileTree(const std::string& root);
// A name of that many bytes.
std::string nameOfBytes(size_t bytes);

// The lines of the player box's list, and of the results list.
std::vector<std::string> comboLines();
std::vector<std::string> resultLines();

// The lines the player box's drop-down list shows, as the toolkit holds them.
std::vector<std::string> shownComboLines();

// Types the text into the player box's entry as the pupil does: the toolkit reports the change, and
// each edit loads.
void choosePlayer(const std::string& name);
// Chooses the line in the player box's drop-down list as the pupil does with the keyboard: the list
// pops up, the line is selected and Enter pressed.
void chooseFromList(const std::string& line);
// Puts the name in the name field and clicks "Inscrire".
void registerPlayer(const std::string& name);
void click(TButton* button);
void activate(TMenuItem* item);
// The main window's close control, as a window manager reports it.
void requestClose();
// One key press delivered to the window's focus widget; '\b' is Backspace and '\r' Enter.
void press(char key);
// A key, with its modifiers (GdkModifierType), delivered to the window as the X server delivers it.
void pressKey(unsigned keyval, unsigned modifiers = 0);
// Gives the answer box the focus and presses each key in turn.
void type(const std::string& keys);
// Lets every pending repaint of the window reach the X server.
void settleWindow(int ms = 150);

// A rectangle of a container's client area as the X server holds it; coordinates stay the container's.
class ClientShot {
public:
    ClientShot(GtkWidget* container, int x, int y, int width, int height);
    ClientShot(const ClientShot&) = delete;
    ClientShot& operator=(const ClientShot&) = delete;
    ~ClientShot();

    bool valid() const { return pixbuf_ != nullptr; }
    // The pixel at (x, y) of the container; (-1, -1, -1) outside the rectangle.
    Rgb at(int x, int y) const;
    // Both read, of one size, and alike pixel for pixel.
    bool operator==(const ClientShot& other) const;

private:
    int x_, y_, width_, height_;
    GdkPixbuf* pixbuf_ = nullptr;
};
