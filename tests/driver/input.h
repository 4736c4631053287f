// What a user does to the window, delivered as the toolkit would deliver it: a button clicked, a menu
// item activated, the close control, a key pressed.
#pragma once
#include <gtk/gtk.h>

#include <string>

#include "Unit1.h"
#include "reach.h"

namespace driver {
// Clicks the button as a pupil does, with the pointer's events on the window under its middle, then
// runs every pending event. A button that is hidden, disabled, covered or behind a modal box is not
// clicked: the step fails (step_failure.h).
void click(TButton* button);
// The pointer's first button pressed and released at that spot.
void clickAt(const PointerSpot& spot);
// Activates the menu item, then runs every pending event; the step fails while a modal box is open or
// the item is disabled.
void activate(TMenuItem* item);
// The main window's close control, as a window manager reports it; then runs every pending event.
void requestClose();
// One key press delivered to the window's focus widget; '\b' is Backspace and '\r' Enter.
void press(char key);
// A key, with its modifiers (GdkModifierType), delivered as the X server delivers it: to the window
// that holds the keyboard (a popup list), or else to the main window; then runs every pending event.
void pressKey(unsigned keyval, unsigned modifiers = 0);
// A key pressed and released on the widget's own window, as the X server delivers it (a popup's list, a
// message box).
void pressKeyOn(GtkWidget* widget, unsigned keyval);
// Gives the answer box the focus and presses each key in turn.
void type(const std::string& keys);
}  // namespace driver
