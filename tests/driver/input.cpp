// A user's clicks, menu choices, close requests and keys, sent through the toolkit.
#include "input.h"

#include <gdk/gdkkeysyms.h>
#include <gtk/gtk.h>

#include "event_loop.h"
#include "reach.h"
#include "step_failure.h"

namespace driver {

namespace {
GdkEvent* pointerEvent(GdkEventType type, const PointerSpot& spot) {
    GdkEvent* event = gdk_event_new(type);
    event->any.window = GDK_WINDOW(g_object_ref(spot.window));
    event->any.send_event = TRUE;
    return event;
}

void deliver(GdkEvent* event) {
    gtk_main_do_event(event);
    gdk_event_free(event);
}

void deliverCrossing(GdkEventType type, const PointerSpot& spot) {
    GdkEvent* event = pointerEvent(type, spot);
    event->crossing.time = GDK_CURRENT_TIME;
    event->crossing.x = spot.x;
    event->crossing.y = spot.y;
    event->crossing.x_root = spot.rootX;
    event->crossing.y_root = spot.rootY;
    event->crossing.mode = GDK_CROSSING_NORMAL;
    event->crossing.detail = GDK_NOTIFY_NONLINEAR;
    deliver(event);
}

void deliverButton(GdkEventType type, const PointerSpot& spot, guint state) {
    GdkEvent* event = pointerEvent(type, spot);
    event->button.time = GDK_CURRENT_TIME;
    event->button.x = spot.x;
    event->button.y = spot.y;
    event->button.x_root = spot.rootX;
    event->button.y_root = spot.rootY;
    event->button.state = state;
    event->button.button = 1;
    event->button.device = gdk_display_get_core_pointer(gdk_display_get_default());
    deliver(event);
}
}  // namespace

void clickAt(const PointerSpot& spot) {
    // The pointer comes in, the first button goes down and up, and the pointer leaves again, so that
    // the control is drawn as it was.
    deliverCrossing(GDK_ENTER_NOTIFY, spot);
    deliverButton(GDK_BUTTON_PRESS, spot, 0);
    deliverButton(GDK_BUTTON_RELEASE, spot, GDK_BUTTON1_MASK);
    deliverCrossing(GDK_LEAVE_NOTIFY, spot);
}

void click(TButton* button) {
    const std::string name = "the button \"" + button->Caption() + "\" (" + button->Name() + ")";
    PointerSpot spot;
    std::string why;
    if (!reachable(button->widget(), name, spot, why)) return stepFailed(why);
    clickAt(spot);
    pump();
}

void activate(TMenuItem* item) {
    // Menu items are always shown in their menu; what keeps a pupil from them is a modal box.
    const std::string name = "the menu item \"" + item->Caption() + "\" (" + item->Name() + ")";
    std::string why = blockedByModalBox(Form1->window(), name);
    if (why.empty() && !gtk_widget_is_sensitive(item->widget()))
        why = name + " cannot be chosen: it is disabled";
    if (!why.empty()) return stepFailed(why);
    gtk_menu_item_activate(GTK_MENU_ITEM(item->widget()));
    pump();
}

void requestClose() {
    GdkEvent* event = gdk_event_new(GDK_DELETE);
    event->any.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(Form1->window())));
    event->any.send_event = TRUE;
    gtk_main_do_event(event);
    gdk_event_free(event);
    pump();
}

namespace {
// A key event as the X server sends it for the window; the toolkit hands it to the window's focus
// widget, or to the grab's owner while a popup has the keyboard.
void deliverKey(GdkWindow* window, guint keyval, guint modifiers, GdkEventType type = GDK_KEY_PRESS) {
    GdkKeymapKey* entries = nullptr;
    gint count = 0;
    guint16 keycode = 0;
    if (gdk_keymap_get_entries_for_keyval(nullptr, keyval, &entries, &count) && count > 0)
        keycode = entries[0].keycode;
    g_free(entries);

    GdkEvent* event = gdk_event_new(type);
    event->key.window = GDK_WINDOW(g_object_ref(window));
    event->key.send_event = TRUE;
    event->key.time = GDK_CURRENT_TIME;
    event->key.keyval = keyval;
    event->key.state = modifiers;
    event->key.hardware_keycode = keycode;
    gtk_main_do_event(event);
    gdk_event_free(event);
}
}  // namespace

void pressKeyOn(GtkWidget* widget, unsigned keyval) {
    // Pressed and released: a button acts on the release of Space. A window that the press closed (a
    // popup list) gets no release: the X server gives it to the window the focus went to.
    deliverKey(gtk_widget_get_window(widget), keyval, 0);
    if (gtk_widget_get_mapped(widget)) deliverKey(gtk_widget_get_window(widget), keyval, 0, GDK_KEY_RELEASE);
}

void press(char key) {
    guint keyval = key == '\b'   ? GDK_KEY_BackSpace
                   : key == '\r' ? GDK_KEY_Return
                                 : gdk_unicode_to_keyval(key);
    // Key events go to the toplevel, which hands them to its focus widget.
    deliverKey(gtk_widget_get_window(Form1->Edit1->widget()), keyval, 0);
}

void pressKey(unsigned keyval, unsigned modifiers) {
    // While a popup list holds the keyboard, the X server gives it the keys.
    GdkWindow* grab = nullptr;
    gboolean ownerEvents = FALSE;
    if (gdk_keyboard_grab_info_libgtk_only(gdk_display_get_default(), &grab, &ownerEvents)) {
        deliverKey(grab, keyval, modifiers);
        pump();
        return;
    }
    // A pupil types in a window that has the keyboard focus; windows of tests beside this one may hold
    // the X server's focus, and the toolkit's Tab does not leave a button of a window without it.
    GtkWidget* window = Form1->window();
    if (!gtk_window_has_toplevel_focus(GTK_WINDOW(window))) {
        GdkEvent* focus = gdk_event_new(GDK_FOCUS_CHANGE);
        focus->focus_change.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(window)));
        focus->focus_change.send_event = TRUE;
        focus->focus_change.in = TRUE;
        gtk_main_do_event(focus);
        gdk_event_free(focus);
    }
    deliverKey(gtk_widget_get_window(window), keyval, modifiers);
    pump();
}

void type(const std::string& keys) {
    Form1->Edit1->SetFocus();
    for (char key : keys) press(key);
}

}  // namespace driver
