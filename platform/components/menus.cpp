// The main menu and its items, built as a GTK menu bar.
#include "components/menus.h"

#include <gtk/gtk.h>

#include "components/dispatch.h"
#include "components/propertytable.h"

TMenuItem::TMenuItem(TComponent* owner) : TComponent(owner) {}

// Built once, on the first call. It extends TComponent's table with Caption, stored in caption_
// and read as a string, and with the OnClick event.
const PublishedNames<TComponent>& TMenuItem::propertyTable() const {
    static const PropertyTable<TMenuItem> table{
        TComponent::propertyTable(),
        {{"Caption", &TMenuItem::caption_, &PropValue::asString}},
        {{"OnClick", &TMenuItem::OnClick}},
    };
    return table;
}

GtkWidget* TMenuItem::buildWidget() {
    // A plain label: no underlined access letter, no shortcut.
    widget_ = gtk_menu_item_new_with_label(caption_.c_str());
    // An item with children becomes a submenu header, and its activate signal is never connected,
    // so OnClick fires only for leaf items.
    if (!items_.empty()) {
        GtkWidget* menu = gtk_menu_new();
        for (TMenuItem* item : items_) gtk_menu_shell_append(GTK_MENU_SHELL(menu), item->buildWidget());
        gtk_menu_item_set_submenu(GTK_MENU_ITEM(widget_), menu);
    } else {
        g_signal_connect(widget_, "activate", G_CALLBACK(onActivate), this);
    }
    gtk_widget_show_all(widget_);
    return widget_;
}

void TMenuItem::onActivate(GtkWidget*, TMenuItem* self) {
    // The handler is handed to dispatchEvent instead of being called inside the toolkit's signal
    // handler.
    if (self->OnClick) dispatchEvent([self] { self->OnClick(self); });
}

TMainMenu::TMainMenu(TComponent* owner) : TComponent(owner) {}

GtkWidget* TMainMenu::buildMenuBar() {
    // Later calls return the same bar, so items added after the first call do not appear in it.
    if (bar_) return bar_;
    bar_ = gtk_menu_bar_new();
    for (TMenuItem* item : items_) gtk_menu_shell_append(GTK_MENU_SHELL(bar_), item->buildWidget());
    gtk_widget_show(bar_);
    return bar_;
}
