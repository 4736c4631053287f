// The exercise's steps and texts, taken through the real window.
#include "exercise_steps.h"

#include <gdk/gdkkeysyms.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "Unit1.h"
#include "event_loop.h"
#include "files.h"
#include "input.h"
#include "state.h"

// X11 names its fifth pointer button so; here the name is the form's "Inscrire" button.
#undef Button5

namespace driver {

// The name is added to state::playersDir as it stands, with nothing put between them.
std::string playerFile(const std::string& name) { return state::playersDir + name; }

std::string registeredFile(const std::string& levelLine) {
    // Every line ends with a line end; for level 3 the file reads "Ton niveau\n3\nTes résultats
    // :\n".
    return "Ton niveau\n" + levelLine + "\nTes résultats :\n";
}

std::string registeredFile(int level) { return registeredFile(std::to_string(level)); }

void writeRegisteredPlayer(const std::string& name, const std::string& levelLine) {
    // create_directories also creates missing parents and does nothing when the directory is
    // already there.
    std::filesystem::create_directories(state::playersDir);
    writeFile(playerFile(name), registeredFile(levelLine));
}

void writeRegisteredPlayer(const std::string& name, int level) {
    writeRegisteredPlayer(name, std::to_string(level));
}

std::string savedFileText(int32_t level, const std::vector<std::string>& results) {
    // For level 4 and results {"a", "b"} the text is "Niveau atteint :\n4\nTes résultats :\na\nb";
    // with no results it ends right after the colon.
    std::string text = "Niveau atteint :\n" + std::to_string(level) + "\nTes résultats :";
    for (const std::string& line : results) text += "\n" + line;
    return text;
}

std::string windowCaption(const std::string& name, int32_t level) {
    // The caption begins with a space, which a compared caption must keep.
    return " Identifier un nombre sur une graduation. Tu es " + name + " et tu joues au niveau " +
           std::to_string(level) + ".";
}

namespace {
std::vector<std::string> linesOf(const TStrings& strings) {
    std::vector<std::string> lines;
    for (int i = 0; i < strings.Count(); ++i) lines.push_back(strings.Strings(i));
    return lines;
}
}  // namespace

std::vector<std::string> comboLines() { return linesOf(*Form1->ComboBox1->Items()); }

std::vector<std::string> resultLines() { return linesOf(*Form1->ListBox1->Items()); }

void choosePlayer(const std::string& name) {
    // The entry's text is set directly, and the pump then runs the handlers of that change before
    // the caller looks at the window.
    gtk_entry_set_text(GTK_ENTRY(Form1->ComboBox1->entry()), name.c_str());
    pump();
}

std::vector<std::string> shownComboLines() {
    std::vector<std::string> lines;
    GtkTreeModel* model = gtk_combo_box_get_model(GTK_COMBO_BOX(Form1->ComboBox1->widget()));
    GtkTreeIter iter;
    // Column 0 of the toolkit's model is read row by row; a missing model gives an empty list, and
    // a row without text gives "".
    for (bool more = model && gtk_tree_model_get_iter_first(model, &iter); more;
         more = gtk_tree_model_iter_next(model, &iter)) {
        gchar* text = nullptr;
        gtk_tree_model_get(model, &iter, 0, &text, -1);
        lines.push_back(text ? text : "");
        g_free(text);
    }
    return lines;
}

namespace {
// The list that the player box has popped up: the tree view of its popup window, or its menu.
GtkWidget* poppedUpList() {
    // In its list appearance the box pops up a separate visible top-level window whose focus is a
    // tree view; failing that, the first menu attached to the box is taken, as in its menu
    // appearance.
    GtkWidget* found = nullptr;
    GList* toplevels = gtk_window_list_toplevels();
    for (GList* l = toplevels; l && !found; l = l->next) {
        auto* window = static_cast<GtkWidget*>(l->data);
        if (window == Form1->window() || !gtk_widget_get_visible(window)) continue;
        GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(window));
        if (focus && GTK_IS_TREE_VIEW(focus)) found = focus;
    }
    g_list_free(toplevels);
    if (found) return found;
    GList* menus = gtk_menu_get_for_attach_widget(Form1->ComboBox1->widget());
    return menus ? static_cast<GtkWidget*>(menus->data) : nullptr;
}

bool failed(std::string* why, const std::string& reason) {
    // why may be null; returning false lets a caller end with a single return failed(...).
    if (why) *why = reason;
    return false;
}

// The line's row in the player box's list, or -1.
int rowOf(const std::string& line) {
    const auto lines = comboLines();
    const auto at = std::find(lines.begin(), lines.end(), line);
    return at == lines.end() ? -1 : static_cast<int>(at - lines.begin());
}

bool listPoppedUp() {
    gboolean shown = FALSE;
    g_object_get(Form1->ComboBox1->widget(), "popup-shown", &shown, nullptr);
    // The property alone does not count: the popped-up list must also be found, since the later
    // steps act on it.
    return shown && poppedUpList();
}

// The list pops up only once it has grabbed the pointer and the keyboard, which a program beside ours on
// the X server may hold for a moment: `open` is tried again for 5 seconds.
bool popUp(const std::function<void()>& open, std::string* why) {
    // Fifty tries, with a 100 ms sleep before every try but the first, give the 5 seconds.
    for (int attempt = 0; attempt < 50; ++attempt) {
        if (attempt > 0) g_usleep(100000);
        open();
        pump();
        if (listPoppedUp()) return true;
    }
    return failed(why, "the player box's list did not pop up");
}
}  // namespace

bool chooseFromList(const std::string& line, std::string* why) {
    // Pending events run first, so that rowOf reads the box's items after every earlier change.
    pump();
    const int row = rowOf(line);
    if (row < 0) return failed(why, "the player box does not list " + line);
    if (!popUp([] { gtk_combo_box_popup(GTK_COMBO_BOX(Form1->ComboBox1->widget())); }, why)) return false;
    GtkWidget* list = poppedUpList();

    // A tree view gets its cursor on the row; a menu gets the row's item selected among its
    // children, taken in the same order as the box's lines.
    if (GTK_IS_TREE_VIEW(list)) {
        GtkTreePath* path = gtk_tree_path_new_from_indices(row, -1);
        gtk_tree_view_set_cursor(GTK_TREE_VIEW(list), path, nullptr, FALSE);
        gtk_tree_path_free(path);
    } else {
        GList* items = gtk_container_get_children(GTK_CONTAINER(list));
        gtk_menu_shell_select_item(GTK_MENU_SHELL(list),
                                   static_cast<GtkWidget*>(g_list_nth_data(items, row)));
        g_list_free(items);
    }
    // Enter goes to the list's own top-level window, which holds the keyboard while the list is
    // up.
    pressKeyOn(gtk_widget_get_toplevel(list), GDK_KEY_Return);
    pump();
    if (listPoppedUp()) return failed(why, "Enter did not close the player box's list");
    return true;
}

bool openListWithKeys(std::string* why) {
    pump();
    // The focus has to be in the player box for Alt+Down to reach it.
    Form1->ComboBox1->SetFocus();
    return popUp([] { pressKey(GDK_KEY_Down, GDK_MOD1_MASK); }, why);
}

std::string selectedListLine() {
    GtkWidget* list = poppedUpList();
    if (!list || !GTK_IS_TREE_VIEW(list)) return "";
    GtkTreeModel* model;
    GtkTreeIter iter;
    if (!gtk_tree_selection_get_selected(gtk_tree_view_get_selection(GTK_TREE_VIEW(list)), &model, &iter))
        return "";
    GtkTreePath* path = gtk_tree_model_get_path(model, &iter);
    const int row = gtk_tree_path_get_indices(path)[0];
    gtk_tree_path_free(path);
    // A row beyond the box's own lines gives "" rather than reading past them.
    return row < Form1->ComboBox1->Items()->Count() ? Form1->ComboBox1->Items()->Strings(row) : "";
}

bool clickListLine(const std::string& line, std::string* why) {
    const int row = rowOf(line);
    if (row < 0) return failed(why, "the player box does not list " + line);
    GtkWidget* list = poppedUpList();
    if (!list || !GTK_IS_TREE_VIEW(list)) return failed(why, "the player box's list is not open");
    GtkTreeView* view = GTK_TREE_VIEW(list);
    GtkTreePath* path = gtk_tree_path_new_from_indices(row, -1);
    // The row is scrolled into view and the window settled before its area is read, so the area
    // and the click match what is drawn.
    gtk_tree_view_scroll_to_cell(view, path, nullptr, FALSE, 0, 0);
    settleWindow();
    GdkRectangle area;
    gtk_tree_view_get_background_area(view, path, nullptr, &area);
    gtk_tree_path_free(path);
    PointerSpot spot;
    spot.window = gtk_tree_view_get_bin_window(view);
    // The click lands in the middle of the row: a background area at x 0, width 200, y 40, height
    // 20 gives (100, 50) in the bin window, and the root position adds the bin window's origin.
    spot.x = area.x + area.width / 2;
    spot.y = area.y + area.height / 2;
    gdk_window_get_origin(spot.window, &spot.rootX, &spot.rootY);
    spot.rootX += spot.x;
    spot.rootY += spot.y;
    clickAt(spot);
    pump();
    if (listPoppedUp()) return failed(why, "the click did not close the player box's list");
    return true;
}

void clickJouer() { click(Form1->BitBtn1); }

void registerPlayer(const std::string& name) {
    // Button5 here is the form's button, X11's macro of that name having been undefined above.
    Form1->Edit2->setText(name);
    click(Form1->Button5);
}

}  // namespace driver
