// The modal message box and the error box, run in a nested event loop, and the test hook that answers them.
#include "components/dialogs.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <vector>

#include "components/displayable.h"
#include "components/forms.h"

namespace {
testhooks::BoxObserver boxObserver;
std::vector<GtkWidget*> openBoxes;

struct PendingQuestion {
    GtkWidget* dialog;
    testhooks::BoxKind kind;
    std::string text;
};

int askObserver(void* data) {
    auto* question = static_cast<PendingQuestion*>(data);
    bool stillOpen = std::find(openBoxes.begin(), openBoxes.end(), question->dialog) != openBoxes.end();
    if (stillOpen && boxObserver) {
        if (auto answer = boxObserver(question->kind, question->text))
            gtk_dialog_response(GTK_DIALOG(question->dialog),
                                *answer ? GTK_RESPONSE_OK : GTK_RESPONSE_CANCEL);
    }
    g_object_unref(question->dialog);
    delete question;
    return FALSE;
}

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

// The text as the box shows it: every byte kept (one that is not UTF-8 as U+FFFD), and a text too long
// for the screen cut with an ellipsis.
std::string shownText(const std::string& text) {
    std::string shown = displayable(withLineBreaks(text));
    const char* p = shown.c_str();
    int lines = 1;
    for (long characters = 0; *p; p = g_utf8_next_char(p), ++characters) {
        if (characters == maxShownCharacters) break;
        if (*p == '\n' && ++lines > maxShownLines) break;
    }
    if (*p == '\0') return shown;
    shown.resize(static_cast<size_t>(p - shown.c_str()));
    return shown + "\u2026";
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

int runBox(testhooks::BoxKind kind, const std::string& text, GtkMessageType type) {
    GtkWindow* parent = nullptr;
    if (TForm* main = Application->MainForm(); main && gtk_widget_get_visible(main->window()))
        parent = GTK_WINDOW(main->window());
    GtkWidget* dialog = gtk_message_dialog_new(parent, GTK_DIALOG_MODAL, type, GTK_BUTTONS_NONE, "%s",
                                               shownText(text).c_str());
    gtk_window_set_title(GTK_WINDOW(dialog), "");
    wrapAnywhere(dialog);
    if (kind == testhooks::BoxKind::Error) addButton(dialog, "Annuler", GTK_RESPONSE_CANCEL);
    // OK takes the keys: Return and Space go on, as they close the one-button box.
    GtkWidget* ok = addButton(dialog, "OK", GTK_RESPONSE_OK);
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
    gtk_widget_grab_focus(ok);
    if (parent) gtk_window_set_position(GTK_WINDOW(dialog), GTK_WIN_POS_CENTER_ON_PARENT);
    openBoxes.push_back(dialog);
    if (boxObserver) {
        g_object_ref(dialog);
        g_idle_add(askObserver, new PendingQuestion{dialog, kind, text});
    }
    int response = gtk_dialog_run(GTK_DIALOG(dialog));
    openBoxes.erase(std::find(openBoxes.begin(), openBoxes.end(), dialog));
    gtk_widget_destroy(dialog);
    return response;
}
}  // namespace

void ShowMessage(const std::string& text) { runBox(testhooks::BoxKind::Message, text, GTK_MESSAGE_INFO); }

bool ShowErrorBox(const std::string& text) {
    // Escape and the close control go on too: only Cancel ends the program.
    return runBox(testhooks::BoxKind::Error, text, GTK_MESSAGE_ERROR) != GTK_RESPONSE_CANCEL;
}

namespace testhooks {
void setBoxObserver(BoxObserver observer) { boxObserver = std::move(observer); }

bool answerOpenBox(bool ok) {
    if (openBoxes.empty()) return false;
    gtk_dialog_response(GTK_DIALOG(openBoxes.back()), ok ? GTK_RESPONSE_OK : GTK_RESPONSE_CANCEL);
    return true;
}

int openBoxCount() { return static_cast<int>(openBoxes.size()); }

GtkWidget* openBoxWidget() { return openBoxes.empty() ? nullptr : openBoxes.back(); }
}  // namespace testhooks
