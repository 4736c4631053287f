// Reading the toolkit's widget tree back in the window tests: a widget's children and the text it shows.
#pragma once
#include <gtk/gtk.h>

#include <string>
#include <vector>

// The children of a container, in the toolkit's order; none for any other widget.
std::vector<GtkWidget*> childrenOf(GtkWidget* widget);
// The text of the first shown label with text in the widget (the widget itself if it is one); empty
// when there is none.
std::string shownLabelText(GtkWidget* widget);
