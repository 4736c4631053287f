// Windows built from a form description, and the application object that owns them and runs the loop.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "components/controls.h"
#include "components/graphics.h"

class TMainMenu;
typedef struct _GtkWidget GtkWidget;

enum class TPosition { poDesigned, poScreenCenter };

// A top-level window: a menu bar above a client area in which its controls lie. Its Width and Height
// are its outer size as the library keeps it, menu bar included.
class TForm : public TWinControl {
public:
    explicit TForm(TComponent* owner);
    ~TForm() override;

    GtkWidget* window() const { return window_; }
    int ClientWidth() const { return clientWidth_; }
    int ClientHeight() const { return clientHeight_; }
    void setMenu(TMainMenu* menu);
    void Show();

    TNotifyEvent OnCreate;
    TNotifyEvent OnResize;
    TCloseEvent OnClose;
    TNotifyEvent OnPaint;

    // Builds the window from the form description registered under the class name, then runs OnCreate.
    void loadFromResource();

    // What a form class publishes to its form description: its methods by name, and its fields.
    virtual MethodRef publishedMethod(const std::string& name) = 0;
    virtual void publishField(const std::string& name, TComponent* component) = 0;
    virtual void checkPublishedFields() = 0;

    const PublishedNames<TComponent>& propertyTable() const override;
    void loaded() override;

protected:
    // Every paint of the client area by the toolkit is a paint of the window: OnPaint runs.
    void painted() override;
    void boundsChanged(int oldLeft, int oldTop, int oldWidth, int oldHeight) override;
    void captionChanged() override;
    void visibleChanged() override {}

private:
    static int onDelete(GtkWidget*, void*, TForm* self);
    static void onClientAllocate(GtkWidget*, void* allocation, TForm* self);
    int menuBarHeight() const { return height_ - clientHeight_; }

    GtkWidget* window_ = nullptr;
    GtkWidget* box_ = nullptr;
    TMainMenu* menu_ = nullptr;
    std::string menuName_;
    TPosition position_ = TPosition::poDesigned;
    int clientWidth_ = 0, clientHeight_ = 0;
    bool adjusting_ = false;
};

// The list of methods and fields a form class publishes, looked up by name.
template <class F>
class PublishedTable {
public:
    PublishedTable& method(const char* name, void (F::*m)(TObject*)) {
        methods_[name] = [m](F& f) -> MethodRef { return TNotifyEvent([&f, m](TObject* s) { (f.*m)(s); }); };
        return *this;
    }
    PublishedTable& method(const char* name, void (F::*m)(TObject*, TCloseAction&)) {
        methods_[name] = [m](F& f) -> MethodRef {
            return TCloseEvent([&f, m](TObject* s, TCloseAction& a) { (f.*m)(s, a); });
        };
        return *this;
    }
    PublishedTable& method(const char* name, void (F::*m)(TObject*, char&)) {
        methods_[name] = [m](F& f) -> MethodRef {
            return TKeyPressEvent([&f, m](TObject* s, char& k) { (f.*m)(s, k); });
        };
        return *this;
    }
    PublishedTable& method(const char* name, void (F::*m)(TObject*, TMouseButton, TShiftState, int, int)) {
        methods_[name] = [m](F& f) -> MethodRef {
            return TMouseEvent([&f, m](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
                (f.*m)(s, b, sh, x, y);
            });
        };
        return *this;
    }
    PublishedTable& method(const char* name, void (F::*m)(TObject*, TShiftState, int, int)) {
        methods_[name] = [m](F& f) -> MethodRef {
            return TMouseMoveEvent(
                [&f, m](TObject* s, TShiftState sh, int x, int y) { (f.*m)(s, sh, x, y); });
        };
        return *this;
    }
    template <class C>
    PublishedTable& field(const char* name, C* F::*slot) {
        fields_[name] = {[slot](F& f, TComponent* c) {
                             auto* typed = dynamic_cast<C*>(c);
                             if (typed) f.*slot = typed;
                             return typed != nullptr;
                         },
                         [slot](const F& f) { return f.*slot != nullptr; }};
        return *this;
    }

    MethodRef methodOf(F& form, const std::string& name) const {
        auto it = methods_.find(name);
        if (it == methods_.end()) throw EFormError(std::string(form.ClassName()) + " has no method " + name);
        return it->second(form);
    }
    void assign(F& form, const std::string& name, TComponent* component) const {
        auto it = fields_.find(name);
        if (it == fields_.end())
            throw EFormError(std::string(form.ClassName()) + " has no field for the component " + name);
        if (!it->second.assign(form, component))
            throw EFormError("the field " + name + " of " + form.ClassName() + " cannot hold a " +
                             component->ClassName());
    }
    void checkAssigned(const F& form) const {
        for (const auto& [name, field] : fields_)
            if (!field.isSet(form))
                throw EFormError("the form description of " + std::string(form.ClassName()) +
                                 " has no component " + name);
    }

private:
    struct Field {
        std::function<bool(F&, TComponent*)> assign;
        std::function<bool(const F&)> isSet;
    };
    std::map<std::string, std::function<MethodRef(F&)>> methods_;
    std::map<std::string, Field> fields_;
};

class TApplication : public TComponent {
public:
    TApplication();
    const char* ClassName() const override { return "TApplication"; }

    // Starts the toolkit and takes the registered "MAINICON" as the icon of every window.
    void Initialize();
    // Stores the new form in ref before building it, so handlers run while it is built can use ref.
    template <class T>
    void CreateForm(T*& ref) {
        auto form = std::make_unique<T>(this);
        T* created = form.get();
        ref = created;
        adopt(std::move(form));
        if (!mainForm_) mainForm_ = created;
        created->loadFromResource();
    }
    // Shows the main window, then dispatches events until terminated.
    void Run();
    // Marks the application as terminated; the loop stops before its next event.
    void Terminate() { terminated_ = true; }
    bool Terminated() const { return terminated_; }
    TForm* MainForm() const { return mainForm_; }
    TIcon* Icon() { return &icon_; }

    // Shows an error in the error box; OK goes on, Cancel ends the program at once.
    void HandleException(const std::exception& error);

private:
    bool terminated_ = false;
    TForm* mainForm_ = nullptr;
    TIcon icon_;
};

extern TApplication* const Application;

// An error's whole message: an error of ours keeps a NUL byte that what() would end at.
std::string messageOf(const std::exception& error);
