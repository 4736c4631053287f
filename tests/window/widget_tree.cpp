// Reading the toolkit's widget tree back in the window tests.
#include "widget_tree.h"

std::vector<GtkWidget*> childrenOf(GtkWidget* widget) {
    std::vector<GtkWidget*> children;
    // Any widget that is not a container gets an empty list, which ends the recursion below.
    if (!GTK_IS_CONTAINER(widget)) return children;
    GList* list = gtk_container_get_children(GTK_CONTAINER(widget));
    for (GList* l = list; l; l = l->next) children.push_back(GTK_WIDGET(l->data));
    // Only the list is freed; the widgets belong to their container.
    g_list_free(list);
    return children;
}

std::string shownLabelText(GtkWidget* widget) {
    // A hidden widget hides its whole subtree, so nothing under it counts, even a label.
    if (!gtk_widget_get_visible(widget)) return "";
    if (GTK_IS_LABEL(widget)) return gtk_label_get_text(GTK_LABEL(widget));
    for (GtkWidget* child : childrenOf(widget))
        if (std::string text = shownLabelText(child); !text.empty()) return text;
    return "";
}
