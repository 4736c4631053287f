// A list model of text lines, fixed once made: what a combo box shows in its drop-down list.
#pragma once
#include <gtk/gtk.h>

#include <string>
#include <vector>

// A new model holding these lines, made displayable, in one text column; the caller owns the reference.
// Made whole at once, it costs no row insertion, no signal and no copy into the toolkit's cells per line,
// which for tens of thousands of lines are most of a list store's filling time.
GtkTreeModel* newLinesModel(const std::vector<std::string>& lines);
