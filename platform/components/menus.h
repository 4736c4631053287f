// The window's menu bar: a main menu of items, each item a command or a menu of further items.
#pragma once
#include <vector>

#include "components/classes.h"

typedef struct _GtkWidget GtkWidget;

class TMenuItem : public TComponent {
public:
    explicit TMenuItem(TComponent* owner);
    const char* ClassName() const override { return "TMenuItem"; }
    const std::string& Caption() const { return caption_; }
    const std::vector<TMenuItem*>& Items() const { return items_; }
    void addItem(TMenuItem* item) { items_.push_back(item); }
    // The toolkit's menu item, made by buildWidget.
    GtkWidget* widget() const { return widget_; }
    GtkWidget* buildWidget();

    TNotifyEvent OnClick;

    const PublishedNames<TComponent>& propertyTable() const override;

private:
    static void onActivate(GtkWidget*, TMenuItem* self);
    std::string caption_;
    std::vector<TMenuItem*> items_;
    GtkWidget* widget_ = nullptr;
};

class TMainMenu : public TComponent {
public:
    explicit TMainMenu(TComponent* owner);
    const char* ClassName() const override { return "TMainMenu"; }
    const std::vector<TMenuItem*>& Items() const { return items_; }
    void addItem(TMenuItem* item) { items_.push_back(item); }
    // The toolkit's menu bar with every item, made once.
    GtkWidget* buildMenuBar();

private:
    std::vector<TMenuItem*> items_;
    GtkWidget* bar_ = nullptr;
};
