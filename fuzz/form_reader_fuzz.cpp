// Fuzz target for the form-description reader: any text either builds a small form of the target's own
// or raises EFormError; nothing else may escape, crash, hang or leak.
#include <gtk/gtk.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "components/formreader.h"
#include "components/forms.h"

namespace {

// Takes any component name, and binds handlers by the ending of their names as the main window's
// are named (ComboBox1Change, FormClose, Edit1KeyPress, commenceMouseDown...); other names are unknown.
class TFuzzForm : public TForm {
public:
    explicit TFuzzForm(TComponent* owner) : TForm(owner) {}
    const char* ClassName() const override { return "TFuzzForm"; }

    MethodRef publishedMethod(const std::string& name) override {
        auto endsWith = [&name](const std::string& tail) {
            return name.size() >= tail.size() &&
                   name.compare(name.size() - tail.size(), tail.size(), tail) == 0;
        };
        if (endsWith("Close")) return TCloseEvent([](TObject*, TCloseAction&) {});
        if (endsWith("KeyPress")) return TKeyPressEvent([](TObject*, char&) {});
        if (endsWith("MouseDown") || endsWith("MouseUp"))
            return TMouseEvent([](TObject*, TMouseButton, TShiftState, int, int) {});
        if (endsWith("MouseMove")) return TMouseMoveEvent([](TObject*, TShiftState, int, int) {});
        for (const char* tail : {"Click", "Change", "Create", "Paint", "Resize", "Timer"})
            if (endsWith(tail)) return TNotifyEvent([](TObject*) {});
        throw EFormError("TFuzzForm has no method " + name);
    }
    void publishField(const std::string&, TComponent*) override {}
    void checkPublishedFields() override {}
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (!gtk_init_check(nullptr, nullptr)) __builtin_trap();  // needs an X server: run under xvfb-run
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string description(reinterpret_cast<const char*>(data), size);
    TFuzzForm form(nullptr);
    try {
        // The steps of building a form from its resource, short of running OnCreate.
        for (TComponent* component : ReadForm(form, description)) component->finishLoading();
        form.finishLoading();
    } catch (const EFormError&) {
    }
    return 0;
}
