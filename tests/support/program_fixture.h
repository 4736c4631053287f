// A GoogleTest fixture over the program driver (tests/driver): each test runs the real program
// in-process, in a fresh temporary working directory, under the test's X server, and the message boxes
// it opens are recorded. The driver's steps are here by their plain names: player files, what a pupil
// does in the window, and regions read back.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "driver.h"

using driver::ClientShot;
using driver::Rgb;
using driver::SeenBox;

using driver::activate;
using driver::choosePlayer;
using driver::click;
using driver::clickJouer;
using driver::comboLines;
using driver::fileTree;
using driver::nameOfBytes;
using driver::playerFile;
using driver::press;
using driver::pressKey;
using driver::registeredFile;
using driver::registerPlayer;
using driver::requestClose;
using driver::resultLines;
using driver::savedFileText;
using driver::selectedListLine;
using driver::shownComboLines;
using driver::type;
using driver::windowCaption;
using driver::writeRegisteredPlayer;

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Builds the main window (running FormCreate) and shows it, as the main block does; waits until
    // it is on the screen and painted.
    void startProgram();

    // Lets the event loop run every pending event.
    void pump() { driver::pump(); }
    // Lets the event loop run, waiting for events, until done() holds or the limit passes; returns done().
    bool runUntil(const std::function<bool()>& done, int limitMs = 5000) {
        return driver::runUntil(done, limitMs);
    }
    // Lets the event loop run for a while: only where a real clock is the point.
    void runFor(int ms) { driver::runFor(ms); }

    // Every message box that opened, in order; each is answered at once with `boxAnswer` unless that
    // is empty, which leaves it open (answer it with driver::answerOpenBox).
    std::vector<SeenBox> boxes;
    std::optional<bool> boxAnswer = true;

    // A pixel of the window's client area, read back from the X server.
    Rgb clientPixel(int x, int y) { return driver::clientPixel(x, y); }

    // Files in the working directory.
    static void writeFile(const std::string& path, const std::string& bytes) {
        driver::writeFile(path, bytes);
    }
    static std::string readFile(const std::string& path) { return driver::readFile(path); }
    static bool exists(const std::string& path) { return driver::exists(path); }

    std::string workDir;

private:
    std::optional<driver::WorkDir> dir_;
};

// Chooses the line in the player box's drop-down list as the pupil does with the keyboard: the list
// pops up, the line is selected and Enter pressed; a failure when that cannot be done.
void chooseFromList(const std::string& line);
// Opens the player box's list with Alt+Down, and clicks a line of the open list; a failure when that
// cannot be done.
void openListWithKeys();
void clickListLine(const std::string& line);
// Lets every pending repaint of the window reach the X server, and what the server sends back run,
// as long as that takes; a failure past 10 seconds.
void settleWindow();
// The system's reason for an error number as the program words it: in the locale the environment names,
// which the toolkit's start gives the program, so a French machine says "Est un dossier".
std::string systemReason(int error);

// A 64 KiB file system mounted on the players directory under workDir, for the saves that run out of
// room: 0 once mounted, else the errno of the refusal (mounting needs root).
int mountTinyPlayersDirectory(const std::string& workDir);
void unmountPlayersDirectory(const std::string& workDir);
// Takes every free byte of the players directory's file system.
void fillPlayersDirectory();
