// A button that shows a picture (its Glyph) beside or in place of its text.
#pragma once
#include "components/stdctrls.h"

class TBitBtn : public TButton {
public:
    explicit TBitBtn(TComponent* owner);
    const char* ClassName() const override { return "TBitBtn"; }
    // The button's picture; loading a resource into it changes the button's face at once.
    TBitmap* Glyph() { return &glyph_; }

private:
    void showGlyph();
    TBitmap glyph_;
    GtkWidget* image_ = nullptr;
};
