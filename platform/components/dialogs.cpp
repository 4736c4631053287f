#include "components/dialogs.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <vector>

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
            gtk_dialog_response(GTK_DIALOG(question->dialog), *answer ? GTK_RESPONSE_OK : GTK_RESPONSE_CANCEL);
    }
    g_object_unref(question->dialog);
    delete question;
    return FALSE;
}

// The message box lays out a carriage return as a line break.
std::string shownText(const std::string& text) {
    std::string shown = text;
    for (size_t i = 0; i < shown.size(); ++i) {
        if (shown[i] == '\r') {
            if (i + 1 < shown.size() && shown[i + 1] == '\n') shown.erase(i, 1);
            else shown[i] = '\n';
        }
    }
    if (g_utf8_validate(shown.c_str(), -1, nullptr)) return shown;
    gchar* valid = g_utf8_make_valid(shown.c_str(), -1);
    shown = valid;
    g_free(valid);
    return shown;
}

int runBox(testhooks::BoxKind kind, const std::string& text, GtkMessageType type, GtkButtonsType buttons) {
    GtkWindow* parent = nullptr;
    if (TForm* main = Application->MainForm(); main && gtk_widget_get_visible(main->window()))
        parent = GTK_WINDOW(main->window());
    GtkWidget* dialog = gtk_message_dialog_new(parent, GTK_DIALOG_MODAL, type, buttons, "%s", shownText(text).c_str());
    gtk_window_set_title(GTK_WINDOW(dialog), "");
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

void ShowMessage(const std::string& text) { runBox(testhooks::BoxKind::Message, text, GTK_MESSAGE_INFO, GTK_BUTTONS_OK); }

bool ShowErrorBox(const std::string& text) {
    // Closing the box any other way than with Cancel goes on: ending the program must be asked for.
    return runBox(testhooks::BoxKind::Error, text, GTK_MESSAGE_ERROR, GTK_BUTTONS_OK_CANCEL) != GTK_RESPONSE_CANCEL;
}

namespace testhooks {
void setBoxObserver(BoxObserver observer) { boxObserver = std::move(observer); }

bool answerOpenBox(bool ok) {
    if (openBoxes.empty()) return false;
    gtk_dialog_response(GTK_DIALOG(openBoxes.back()), ok ? GTK_RESPONSE_OK : GTK_RESPONSE_CANCEL);
    return true;
}

int openBoxCount() { return static_cast<int>(openBoxes.size()); }
}  // namespace testhooks
