// Finding what lies under a point of the window, as the toolkit routes a pointer event there.
#include "reach.h"

#include "Unit1.h"

namespace driver {

namespace {
// The deepest shown window under (x, y) of `window`, topmost first among siblings as the toolkit keeps
// them; (x, y) become that window's coordinates.
GdkWindow* windowAt(GdkWindow* window, int& x, int& y) {
    for (GList* l = gdk_window_peek_children(window); l; l = l->next) {
        auto* child = GDK_WINDOW(l->data);
        if (!gdk_window_is_visible(child)) continue;
        int cx, cy, width, height;
        gdk_window_get_position(child, &cx, &cy);
        gdk_drawable_get_size(child, &width, &height);
        if (x < cx || y < cy || x >= cx + width || y >= cy + height) continue;
        x -= cx;
        y -= cy;
        return windowAt(child, x, y);
    }
    return window;
}

GtkWidget* widgetOf(GdkWindow* window) {
    gpointer data = nullptr;
    gdk_window_get_user_data(window, &data);
    return data ? GTK_WIDGET(data) : nullptr;
}

// The main window's control that the widget belongs to, by its name; else the widget's class.
std::string nameOf(GtkWidget* widget) {
    for (GtkWidget* w = widget; w; w = gtk_widget_get_parent(w))
        for (const auto& component : Form1->Components())
            if (auto* control = dynamic_cast<TWinControl*>(component.get());
                control && control->widget() == w)
                return control->Name();
    return G_OBJECT_TYPE_NAME(widget);
}
}  // namespace

std::string blockedByModalBox(GtkWidget* widget, const std::string& name) {
    GtkWidget* grab = gtk_grab_get_current();
    if (!grab || widget == grab || gtk_widget_is_ancestor(widget, grab)) return "";
    return name + " cannot be reached: a modal " + G_OBJECT_TYPE_NAME(gtk_widget_get_toplevel(grab)) +
           " is open";
}

bool reachable(GtkWidget* widget, const std::string& name, PointerSpot& spot, std::string& why) {
    if (!gtk_widget_get_mapped(widget)) {
        why = name + " cannot be clicked: it is not shown";
        return false;
    }
    if (!gtk_widget_is_sensitive(widget)) {
        why = name + " cannot be clicked: it is disabled";
        return false;
    }
    why = blockedByModalBox(widget, name);
    if (!why.empty()) return false;

    GtkWidget* toplevel = gtk_widget_get_toplevel(widget);
    GtkAllocation allocation;
    gtk_widget_get_allocation(widget, &allocation);
    int x, y;
    if (!gtk_widget_translate_coordinates(widget, toplevel, allocation.width / 2, allocation.height / 2, &x,
                                          &y)) {
        why = name + " cannot be clicked: it lies outside its window";
        return false;
    }
    GdkWindow* top = gtk_widget_get_window(toplevel);
    gdk_window_get_origin(top, &spot.rootX, &spot.rootY);
    spot.rootX += x;
    spot.rootY += y;
    spot.window = windowAt(top, x, y);
    spot.x = x;
    spot.y = y;
    GtkWidget* hit = widgetOf(spot.window);
    if (hit != widget && !(hit && gtk_widget_is_ancestor(hit, widget))) {
        why = name + " cannot be clicked: " + (hit ? nameOf(hit) : std::string("another window")) +
              " covers it";
        return false;
    }
    return true;
}

}  // namespace driver
