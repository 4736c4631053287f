// Steps of the window tests: the toolkit opened on the test's X server, a chosen player with points in
// the round.
#pragma once
#include <string>

#include "program_fixture.h"

// Writes a new player's file at `level`, chooses the player in the player box as a pupil would (which
// loads the file), sets up a round with "Jouer" and gives it `points`.
void playRoundWithPoints(const std::string& name, int level, int points);

// Opens the toolkit on the test's X server, waiting a while for a busy server to take the connection
// (many tests start side by side on one server); false when it never does.
bool openTestDisplay();
