// Message boxes found through the toolkit's list of top-level windows and an emission hook on "map".
#include "boxes.h"

#include <gtk/gtk.h>

namespace driver {

namespace {
std::vector<SeenBox>* recorded = nullptr;
const std::optional<bool>* recordedAnswer = nullptr;
// Each box is numbered when it maps, so that the innermost is the one with the highest number.
int mapsSeen = 0;
const char* const orderKey = "driver-box-order";

bool isOpenBox(GtkWidget* widget) { return GTK_IS_MESSAGE_DIALOG(widget) && gtk_widget_get_visible(widget); }

BoxKind kindOf(GtkWidget* box) {
    GtkMessageType type = GTK_MESSAGE_INFO;
    g_object_get(box, "message-type", &type, nullptr);
    return type == GTK_MESSAGE_ERROR ? BoxKind::Error : BoxKind::Message;
}

std::string textOf(GtkWidget* box) {
    gchar* text = nullptr;
    g_object_get(box, "text", &text, nullptr);
    std::string shown = text ? text : "";
    g_free(text);
    return shown;
}

// The button of the box's action area that shows that label; nullptr when there is none.
GtkWidget* buttonLabelled(GtkWidget* box, const char* label) {
    GtkWidget* found = nullptr;
    GList* buttons = gtk_container_get_children(GTK_CONTAINER(gtk_dialog_get_action_area(GTK_DIALOG(box))));
    for (GList* l = buttons; l && !found; l = l->next)
        if (GTK_IS_BUTTON(l->data) && g_strcmp0(gtk_button_get_label(GTK_BUTTON(l->data)), label) == 0)
            found = GTK_WIDGET(l->data);
    g_list_free(buttons);
    return found;
}

void answer(GtkWidget* box, bool ok) {
    if (GtkWidget* button = buttonLabelled(box, ok ? "OK" : "Annuler"))
        gtk_button_clicked(GTK_BUTTON(button));
}

struct PendingAnswer {
    GtkWidget* box;
    bool ok;
};

// Runs in the box's own loop: the box may have been closed meanwhile.
gboolean answerLater(gpointer data) {
    auto* pending = static_cast<PendingAnswer*>(data);
    if (isOpenBox(pending->box)) answer(pending->box, pending->ok);
    g_object_unref(pending->box);
    delete pending;
    return FALSE;
}

gboolean onMap(GSignalInvocationHint*, guint, const GValue* values, gpointer) {
    GtkWidget* widget = GTK_WIDGET(g_value_get_object(&values[0]));
    if (!GTK_IS_MESSAGE_DIALOG(widget) || g_object_get_data(G_OBJECT(widget), orderKey)) return TRUE;
    g_object_set_data(G_OBJECT(widget), orderKey, GINT_TO_POINTER(++mapsSeen));
    if (recorded) {
        recorded->push_back({kindOf(widget), textOf(widget)});
        if (recordedAnswer && recordedAnswer->has_value())
            g_idle_add(answerLater, new PendingAnswer{GTK_WIDGET(g_object_ref(widget)), **recordedAnswer});
    }
    return TRUE;
}
}  // namespace

void watchBoxes() {
    static bool watching = false;
    if (watching) return;
    watching = true;
    // The class must exist before its signal can be looked up.
    gpointer widgetClass = g_type_class_ref(GTK_TYPE_WIDGET);
    g_signal_add_emission_hook(g_signal_lookup("map", GTK_TYPE_WIDGET), 0, onMap, nullptr, nullptr);
    g_type_class_unref(widgetClass);
}

void recordBoxes(std::vector<SeenBox>& seen, const std::optional<bool>& answer) {
    // Before the toolkit has started, startProgram starts watching.
    if (gdk_display_get_default()) watchBoxes();
    recorded = &seen;
    recordedAnswer = &answer;
}

int openBoxCount() {
    int count = 0;
    GList* windows = gtk_window_list_toplevels();
    for (GList* l = windows; l; l = l->next)
        if (isOpenBox(GTK_WIDGET(l->data))) ++count;
    g_list_free(windows);
    return count;
}

GtkWidget* openBoxWidget() {
    GtkWidget* innermost = nullptr;
    int order = -1;
    GList* windows = gtk_window_list_toplevels();
    for (GList* l = windows; l; l = l->next) {
        GtkWidget* window = GTK_WIDGET(l->data);
        const int mapped = GPOINTER_TO_INT(g_object_get_data(G_OBJECT(window), orderKey));
        if (isOpenBox(window) && mapped > order) {
            innermost = window;
            order = mapped;
        }
    }
    g_list_free(windows);
    return innermost;
}

bool answerOpenBox(bool ok) {
    GtkWidget* box = openBoxWidget();
    if (!box) return false;
    answer(box, ok);
    return true;
}

}  // namespace driver
