// The exercise's steps as a pupil takes them in the window, and what the exercise writes and shows:
// player files, the caption, the player box and the results list.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace driver {

// The path of a player's file in the players directory.
std::string playerFile(const std::string& name);
// A player file as the registration writes it, with `levelLine` (the level) as its second line.
std::string registeredFile(const std::string& levelLine);
std::string registeredFile(int level);
// Writes that file for the player, creating the players directory when needed.
void writeRegisteredPlayer(const std::string& name, const std::string& levelLine);
void writeRegisteredPlayer(const std::string& name, int level);
// A player file as a save writes it: the level reached, then every result line, the last without a
// line end.
std::string savedFileText(int32_t level, const std::vector<std::string>& results);
// The window's caption while that player plays at that level.
std::string windowCaption(const std::string& name, int32_t level);

// The lines of the player box's list, and of the results list.
std::vector<std::string> comboLines();
std::vector<std::string> resultLines();
// The lines the player box's drop-down list shows, as the toolkit holds them.
std::vector<std::string> shownComboLines();

// Types the text into the player box's entry as the pupil does: the toolkit reports the change, and
// each edit loads; then runs every pending event.
void choosePlayer(const std::string& name);
// Chooses the line in the player box's drop-down list as the pupil does with the keyboard: the list
// pops up, the line is selected and Enter pressed. False, with the reason in `why`, when the box does
// not list the line, its list does not pop up, or Enter does not close it.
bool chooseFromList(const std::string& line, std::string* why = nullptr);
// Opens the player box's list with Alt+Down, the focus in the box, as the pupil does; false, with the
// reason, when it does not pop up.
bool openListWithKeys(std::string* why = nullptr);
// The line selected in the open list of the player box, or "".
std::string selectedListLine();
// Clicks the line in the open list of the player box; false, with the reason, when it is not there or
// the click leaves the list open.
bool clickListLine(const std::string& line, std::string* why = nullptr);
// Clicks "Jouer": a round is set up at the loaded level.
void clickJouer();
// Puts the name in the name field and clicks "Inscrire".
void registerPlayer(const std::string& name);

}  // namespace driver
