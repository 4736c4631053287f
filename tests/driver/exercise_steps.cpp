// The exercise's steps and texts, taken through the real window.
#include "exercise_steps.h"

#include <gdk/gdkkeysyms.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <filesystem>

#include "Unit1.h"
#include "event_loop.h"
#include "files.h"
#include "input.h"
#include "state.h"

// X11 names its fifth pointer button so; here the name is the form's "Inscrire" button.
#undef Button5

namespace driver {

std::string playerFile(const std::string& name) { return state::playersDir + name; }

std::string registeredFile(const std::string& levelLine) {
    return "Ton niveau\n" + levelLine + "\nTes résultats :\n";
}

std::string registeredFile(int level) { return registeredFile(std::to_string(level)); }

void writeRegisteredPlayer(const std::string& name, const std::string& levelLine) {
    std::filesystem::create_directories(state::playersDir);
    writeFile(playerFile(name), registeredFile(levelLine));
}

void writeRegisteredPlayer(const std::string& name, int level) {
    writeRegisteredPlayer(name, std::to_string(level));
}

std::string savedFileText(int32_t level, const std::vector<std::string>& results) {
    std::string text = "Niveau atteint :\n" + std::to_string(level) + "\nTes résultats :";
    for (const std::string& line : results) text += "\n" + line;
    return text;
}

std::string windowCaption(const std::string& name, int32_t level) {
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
    gtk_entry_set_text(GTK_ENTRY(Form1->ComboBox1->entry()), name.c_str());
    pump();
}

std::vector<std::string> shownComboLines() {
    std::vector<std::string> lines;
    GtkTreeModel* model = gtk_combo_box_get_model(GTK_COMBO_BOX(Form1->ComboBox1->widget()));
    GtkTreeIter iter;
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
    if (why) *why = reason;
    return false;
}
}  // namespace

bool chooseFromList(const std::string& line, std::string* why) {
    pump();
    const auto lines = comboLines();
    const auto at = std::find(lines.begin(), lines.end(), line);
    if (at == lines.end()) return failed(why, "the player box does not list " + line);
    const int row = static_cast<int>(at - lines.begin());

    // The list pops up only once it has grabbed the pointer and the keyboard, which a program beside
    // ours on the X server may hold for a moment.
    GtkComboBox* box = GTK_COMBO_BOX(Form1->ComboBox1->widget());
    gboolean shown = FALSE;
    for (int attempt = 0; attempt < 50 && !shown; ++attempt) {
        if (attempt > 0) g_usleep(100000);
        gtk_combo_box_popup(box);
        pump();
        g_object_get(box, "popup-shown", &shown, nullptr);
    }
    if (!shown) return failed(why, "the player box's list did not pop up");
    GtkWidget* list = poppedUpList();
    if (!list) return failed(why, "the player box's list popped up nowhere");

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
    pressKeyOn(gtk_widget_get_toplevel(list), GDK_KEY_Return);
    pump();
    g_object_get(box, "popup-shown", &shown, nullptr);
    if (shown) return failed(why, "Enter did not close the player box's list");
    return true;
}

void clickJouer() { click(Form1->BitBtn1); }

void registerPlayer(const std::string& name) {
    Form1->Edit2->setText(name);
    click(Form1->Button5);
}

}  // namespace driver
