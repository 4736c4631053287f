// Helpers shared by the window tests: keeping and reading back the window's pixels on the X server, a
// close request as the window manager sends it, and a chosen player with points in the round.
#pragma once
#include <string>

#include "program_fixture.h"

// A rectangle of a container's client area as the X server holds it.
class ClientShot {
public:
    // Reads the rectangle at (x, y) of the container's window; coordinates stay the container's.
    ClientShot(GtkWidget* container, int x, int y, int width, int height);
    ClientShot(const ClientShot&) = delete;
    ClientShot& operator=(const ClientShot&) = delete;
    ~ClientShot();

    bool valid() const { return pixbuf_ != nullptr; }
    Rgb at(int x, int y) const;
    bool operator==(const ClientShot& other) const;

private:
    GdkPixbuf* pixbuf_ = nullptr;
    int x_, y_;
};

// Makes the X server keep the main window's contents while other windows cover it (tests run side by
// side on one X server, and their windows lie at the same place), so pixels read back are our own.
void keepContentsWhenCovered();

// Lets every pending repaint of the window reach the X server.
void settleWindow(int ms = 150);

// The close control of the main window, as a window manager reports it.
void requestClose();

// The path of a player's file in the players directory.
std::string playerFile(const std::string& name);

// Writes a new player's file at `level`, chooses the player in the player box as a pupil would (which
// loads the file), sets up a round with "Jouer" and gives it `points`.
void playRoundWithPoints(const std::string& name, int level, int points);
