// A test fixture that runs the real program in-process: a fresh temporary working directory, the main
// window built from its form description and shown under the test's X server, and helpers to let the
// event loop run, answer message boxes and read the window's pixels back from the X server.
#pragma once
#include <gtest/gtest.h>

#include <functional>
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
