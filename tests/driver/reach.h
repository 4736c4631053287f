// Whether a pupil can reach a control with the pointer, and where: shown, enabled, not behind a modal
// box, and not covered by another control at its middle.
#pragma once
#include <gtk/gtk.h>

#include <string>

namespace driver {

// The window a pointer at the middle of the widget would be in, with the point in that window's
// coordinates.
struct PointerSpot {
    GdkWindow* window = nullptr;
    int x = 0, y = 0;
    int rootX = 0, rootY = 0;
};

// True, with the spot, when a pupil can click the widget; false, with the reason in `why`, when not.
// `name` names the widget in the reason.
bool reachable(GtkWidget* widget, const std::string& name, PointerSpot& spot, std::string& why);

// The reason a modal box keeps the pupil from the widget, or "" when none does.
std::string blockedByModalBox(GtkWidget* widget, const std::string& name);

}  // namespace driver
