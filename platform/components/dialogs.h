// Modal message boxes: the one-button message box and the error box. While one is open the window takes
// no input, and timers and paints go on.
#pragma once
#include <string>

// Shows text with one OK button; returns when the user has closed the box.
void ShowMessage(const std::string& text);
// Shows an error with OK and Cancel ("Annuler"); false only when the user chose Cancel.
bool ShowErrorBox(const std::string& text);
