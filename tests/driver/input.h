// What a user does to the window, delivered as the toolkit would deliver it: a button clicked, a menu
// item activated, the close control, a key pressed.
#pragma once
#include <gtk/gtk.h>

#include <string>

#include "Unit1.h"

namespace driver {
// Clicks the button, then runs every pending event.
void click(TButton* button);
// Activates the menu item, then runs every pending event.
void activate(TMenuItem* item);
// The main window's close control, as a window manager reports it; then runs every pending event.
void requestClose();
// One key press delivered to the window's focus widget; '\b' is Backspace and '\r' Enter.
void press(char key);
// A key, with its modifiers (GdkModifierType), delivered to the window as the X server delivers it;
// then runs every pending event.
void pressKey(unsigned keyval, unsigned modifiers = 0);
// A key pressed and released on the widget's own window, as the X server delivers it (a popup's list, a
// message box).
void pressKeyOn(GtkWidget* widget, unsigned keyval);
// Gives the answer box the focus and presses each key in turn.
void type(const std::string& keys);
}  // namespace driver
