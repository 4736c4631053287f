// The window built from its form description, and the application object that runs the event loop.
#include "components/forms.h"

#include <gtk/gtk.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "components/dialogs.h"
#include "components/dispatch.h"
#include "components/displayable.h"
#include "components/formreader.h"
#include "components/menus.h"
#include "components/propertytable.h"
#include "components/resources.h"
#include "components/shutdown.h"

// ---- TForm ----

TForm::TForm(TComponent* owner) : TWinControl(owner) {
    visible_ = false;  // a window shows when it is shown, not when it is built
    window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    // The vertical box stacks the window's parts: setMenu packs the menu bar at its start, and the
    // fixed client area, packed at its end, takes all the space left, so the bar sits above the
    // controls.
    box_ = gtk_vbox_new(FALSE, 0);
    gtk_container_add(GTK_CONTAINER(window_), box_);
    gtk_widget_show(box_);
    GtkWidget* fixed = gtk_fixed_new();
    gtk_box_pack_end(GTK_BOX(box_), fixed, TRUE, TRUE, 0);
    setWidget(window_);
    setClientFixed(fixed);
    // Closing goes through onDelete; each new size of the client area goes through
    // onClientAllocate, which keeps ClientWidth, ClientHeight and the outer bounds in step.
    g_signal_connect(window_, "delete-event", G_CALLBACK(onDelete), this);
    g_signal_connect(fixed, "size-allocate", G_CALLBACK(onClientAllocate), this);
}

TForm::~TForm() {
    if (window_) gtk_widget_destroy(window_);
}

void TForm::setMenu(TMainMenu* menu) {
    menu_ = menu;
    if (!menu_) return;
    GtkWidget* bar = menu_->buildMenuBar();
    // The bar's height is Height less ClientHeight: Height 480 and ClientHeight 460 ask for 20
    // pixels, while a difference of zero or less passes -1 and leaves the bar its natural height.
    gtk_widget_set_size_request(bar, -1, menuBarHeight() > 0 ? menuBarHeight() : -1);
    gtk_box_pack_start(GTK_BOX(box_), bar, FALSE, FALSE, 0);
}

void TForm::Show() {
    visible_ = true;
    // The first focus goes to a control the user can see, never to one under a panel.
    if (!gtk_window_get_focus(GTK_WINDOW(window_)))
        if (TWinControl* first = firstVisibleTabStop()) gtk_widget_grab_focus(first->focusWidget());
    gtk_widget_show(window_);
}

void TForm::loadFromResource() {
    const NamedResource& description = ResourceOfType(ClassName(), "FORMDATA");
    // Each component ReadForm creates is still loading; every published field must be matched
    // before any component finishes loading, the form finishes last, and OnCreate runs through
    // dispatchEvent so that its error reaches the error box.
    std::vector<TComponent*> created = ReadForm(*this, description.value);
    checkPublishedFields();
    for (TComponent* component : created) component->finishLoading();
    finishLoading();
    if (OnCreate) dispatchEvent([this] { OnCreate(this); });
}

const PublishedNames<TComponent>& TForm::propertyTable() const {
    static const PropertyTable<TForm> table{
        TWinControl::propertyTable(),
        {
            {"ClientWidth", &TForm::clientWidth_, &PropValue::asInt},
            {"ClientHeight", &TForm::clientHeight_, &PropValue::asInt},
            {"Menu", &TForm::menuName_, &PropValue::asIdent},
            {"Position",
             [](TForm& form, const std::string& prop, const PropValue& value) {
                 const std::string& p = value.asIdent(prop);
                 if (p == "poScreenCenter") form.position_ = TPosition::poScreenCenter;
                 else if (p == "poDesigned") form.position_ = TPosition::poDesigned;
                 else throw EFormError("unknown position " + p);
             }},
        },
        {
            {"OnCreate", &TForm::OnCreate},
            {"OnResize", &TForm::OnResize},
            {"OnClose", &TForm::OnClose},
            {"OnPaint", &TForm::OnPaint},
        },
    };
    return table;
}

void TForm::loaded() {
    // The menu is found by name among the form's components; a name that matches nothing, or a
    // component that is not a TMainMenu, stops the load with an error.
    if (!menuName_.empty()) {
        TMainMenu* menu = nullptr;
        for (const auto& c : Components())
            if (c->Name() == menuName_) menu = dynamic_cast<TMainMenu*>(c.get());
        if (!menu)
            throw EFormError("the menu " + menuName_ + " of " + Name() + " is not a main menu of the form");
        setMenu(menu);
    }
    // A description without a client size takes the outer Width and Height.
    if (clientWidth_ == 0) clientWidth_ = width_;
    if (clientHeight_ == 0) clientHeight_ = height_;
    // adjusting_ keeps boundsChanged from resizing the window while the default size is set.
    adjusting_ = true;
    gtk_window_set_default_size(GTK_WINDOW(window_), clientWidth_, height_);
    adjusting_ = false;
    if (position_ == TPosition::poScreenCenter)
        gtk_window_set_position(GTK_WINDOW(window_), GTK_WIN_POS_CENTER);
    else gtk_window_move(GTK_WINDOW(window_), left_, top_);
    applyTabOrder();
}

void TForm::painted() {
    if (OnPaint) dispatchEvent([this] { OnPaint(this); });
}

void TForm::boundsChanged(int, int, int, int) {
    // Before the window is realized its size comes from the default set in loaded; the window is
    // never asked for less than one pixel.
    if (adjusting_ || !gtk_widget_get_realized(window_)) return;
    gtk_window_resize(GTK_WINDOW(window_), std::max(width_, 1), std::max(height_, 1));
}

void TForm::captionChanged() { gtk_window_set_title(GTK_WINDOW(window_), displayable(caption_).c_str()); }

void TForm::onClientAllocate(GtkWidget*, void* allocation, TForm* self) {
    auto* a = static_cast<GtkAllocation*>(allocation);
    // Read before clientHeight_ changes, since the bar's height derives from it: with Height 480
    // and ClientHeight 460, an allocation of 300 by 200 gives menu 20 and bounds 300 by 220.
    int menu = self->menuBarHeight();
    // An allocation of unchanged size returns here, so OnResize runs only on a real change;
    // adjusting_ below keeps boundsChanged from resizing the window back.
    if (a->width == self->clientWidth_ && a->height == self->clientHeight_) return;
    self->clientWidth_ = a->width;
    self->clientHeight_ = a->height;
    self->adjusting_ = true;
    self->setBounds(self->left_, self->top_, a->width, a->height + menu);
    self->adjusting_ = false;
    if (self->OnResize) dispatchEvent([self] { self->OnResize(self); });
}

int TForm::onDelete(GtkWidget*, void*, TForm* self) {
    bool returned = false;
    // A close handler that leaves caFree, or no handler at all, terminates the application when
    // this is the main form; returned stays false when the handler throws or the application has
    // already terminated.
    TCloseAction action = TCloseAction::caFree;
    dispatchEvent([&] {
        if (self->OnClose) self->OnClose(self, action);
        returned = true;
    });
    // The window stays: the library ends the program itself once the close handler has returned.
    if (returned && action == TCloseAction::caFree && self == Application->MainForm())
        Application->Terminate();
    return TRUE;
}

// ---- TApplication ----

namespace {
TApplication theApplication;
}
TApplication* const Application = &theApplication;

TApplication::TApplication() : TComponent(nullptr) {}

void TApplication::Initialize() {
    // Without a display the toolkit cannot start, so the program says so on stderr and exits with
    // status 1.
    if (!gtk_init_check(nullptr, nullptr)) {
        std::fprintf(stderr,
                     "tivolane: impossible d'ouvrir l'écran X (la variable DISPLAY est-elle définie ?)\n");
        std::exit(1);
    }
    InstallShutdownHandlers();
    if (FindResource("MAINICON")) {
        icon_.LoadFromResourceName("MAINICON");
        gtk_window_set_default_icon(icon_.pixbuf());
    }
}

void TApplication::Run() {
    // terminated_ is checked only between iterations and each gtk_main_iteration waits for an
    // event, so Terminate takes effect once the current event has been handled.
    if (mainForm_) mainForm_->Show();
    while (!terminated_) gtk_main_iteration();
}

std::string messageOf(const std::exception& error) {
    const auto* ours = dynamic_cast<const Exception*>(&error);
    return ours ? ours->message() : error.what();
}

void TApplication::HandleException(const std::exception& error) {
    std::string text = messageOf(error);
    // An empty message becomes a single period; any other gets a closing period unless it already
    // ends with one.
    if (text.empty() || text.back() != '.') text += '.';
    if (!ShowErrorBox(text)) {
        // Cancel flushes buffered output, then _exit ends the process without destructors or exit
        // handlers.
        std::fflush(nullptr);
        _exit(1);
    }
}

void dispatchEvent(const std::function<void()>& handler) {
    // After Terminate no handler runs; a handler's std::exception goes to the error box, and
    // anything else thrown passes through.
    if (Application->Terminated()) return;
    try {
        handler();
    } catch (const std::exception& error) {
        Application->HandleException(error);
    }
}
