// The modal message box and the error box, run in a nested event loop.
#include "components/dialogs.h"

#include <gtk/gtk.h>

#include "components/displayable.h"
#include "components/forms.h"

namespace {
// The box keeps a text whole up to 500 characters and 12 lines: the longest message the program makes,
// a failed save naming a 255-byte path with its reason, is about 320 characters. The label wraps at the
// width of some 65 average characters of its own font (about 430 pixels by default), where 31 of the
// widest letters fit: 500 characters then take at most 17 lines, 12 line breaks add at most 12, and
// these 29 lines with the icon and the buttons make a box of at most about 540 by 600 pixels.
constexpr long maxShownCharacters = 500;
constexpr int maxShownLines = 12;

// Carriage returns laid out as line breaks, as the box shows them.
std::string withLineBreaks(const std::string& text) {
    std::string shown = text;
    for (size_t i = 0; i < shown.size(); ++i) {
        if (shown[i] == '\r') {
            if (i + 1 < shown.size() && shown[i + 1] == '\n') shown.erase(i, 1);
            else shown[i] = '\n';
        }
    }
    return shown;
}

// The byte length of the longest start of the text with at most that many characters and line breaks.
size_t startWithin(const std::string& text, long characters, int breaks) {
    const char* p = text.c_str();
    for (long n = 0; *p && n < characters; ++n, p = g_utf8_next_char(p))
        if (*p == '\n' && --breaks < 0) break;
    return static_cast<size_t>(p - text.c_str());
}

// The byte length of the longest end of the text with at most that many characters and line breaks.
size_t endWithin(const std::string& text, long characters, int breaks) {
    const char* begin = text.c_str();
    const char* p = begin + text.size();
    for (long n = 0; p > begin && n < characters; ++n) {
        const char* previous = g_utf8_prev_char(p);
        if (*previous == '\n' && --breaks < 0) break;
        p = previous;
    }
    return static_cast<size_t>(begin + text.size() - p);
}

// The text as the box shows it: every byte kept (one that is not UTF-8, a NUL among them, as U+FFFD),
// and a text too long for the screen cut in its middle with an ellipsis: its start says what failed,
// its end often why.
std::string shownText(const std::string& text) {
    std::string shown = displayable(withLineBreaks(text));
    const size_t whole = startWithin(shown, maxShownCharacters, maxShownLines - 1);
    if (whole == shown.size()) return shown;
    // Half of the room each side of the ellipsis; the line it stands on is shared by both halves.
    const size_t head = startWithin(shown, maxShownCharacters / 2, maxShownLines / 2 - 1);
    const size_t tail = endWithin(shown, maxShownCharacters / 2 - 1, maxShownLines / 2 - 1);
    return shown.substr(0, head) + "\u2026" + shown.substr(shown.size() - tail);
}

// A button that reads the same in every locale: the toolkit's stock buttons take the locale's words.
GtkWidget* addButton(GtkWidget* dialog, const char* label, int response) {
    GtkWidget* button = gtk_button_new_with_label(label);
    gtk_widget_set_can_default(button, TRUE);
    gtk_widget_show(button);
    gtk_dialog_add_action_widget(GTK_DIALOG(dialog), button, response);
    return button;
}

// Long words break too, so that no line is wider than the box.
void wrapAnywhere(GtkWidget* dialog) {
    GtkWidget* area = gtk_message_dialog_get_message_area(GTK_MESSAGE_DIALOG(dialog));
    GList* labels = gtk_container_get_children(GTK_CONTAINER(area));
    for (GList* l = labels; l; l = l->next)
        if (GTK_IS_LABEL(l->data)) gtk_label_set_line_wrap_mode(GTK_LABEL(l->data), PANGO_WRAP_WORD_CHAR);
    g_list_free(labels);
}

int runBox(bool withCancel, const std::string& text, GtkMessageType type) {
    GtkWindow* parent = nullptr;
    if (TForm* main = Application->MainForm(); main && gtk_widget_get_visible(main->window()))
        parent = GTK_WINDOW(main->window());
    GtkWidget* dialog = gtk_message_dialog_new(parent, GTK_DIALOG_MODAL, type, GTK_BUTTONS_NONE, "%s",
                                               shownText(text).c_str());
    gtk_window_set_title(GTK_WINDOW(dialog), "");
    wrapAnywhere(dialog);
    if (withCancel) addButton(dialog, "Annuler", GTK_RESPONSE_CANCEL);
    // OK takes the keys: Return and Space go on, as they close the one-button box.
    GtkWidget* ok = addButton(dialog, "OK", GTK_RESPONSE_OK);
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
    gtk_widget_grab_focus(ok);
    if (parent) gtk_window_set_position(GTK_WINDOW(dialog), GTK_WIN_POS_CENTER_ON_PARENT);
    int response = gtk_dialog_run(GTK_DIALOG(dialog));
    gtk_widget_destroy(dialog);
    return response;
}
}  // namespace

void ShowMessage(const std::string& text) { runBox(false, text, GTK_MESSAGE_INFO); }

bool ShowErrorBox(const std::string& text) {
    // Escape and the close control go on too: only Cancel ends the program.
    return runBox(true, text, GTK_MESSAGE_ERROR) != GTK_RESPONSE_CANCEL;
}
