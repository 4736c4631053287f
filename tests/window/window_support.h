// A step of the window tests: a chosen player with points in the round.
#pragma once
#include <string>

#include "program_fixture.h"

// Writes a new player's file at `level`, chooses the player in the player box as a pupil would (which
// loads the file), sets up a round with "Jouer" and gives it `points`.
void playRoundWithPoints(const std::string& name, int level, int points);
