// Resizing the window: only the background shape follows the window's outer size.
#include "program_fixture.h"

namespace {
// Compared field by field through the defaulted equality, so one EXPECT_EQ checks a control's
// place and size before and after the resize.
struct Bounds {
    int left, top, width, height;
    bool operator==(const Bounds&) const = default;
};
// Failure messages then show both sides as, for instance, "10, 6 100 x 100".
std::ostream& operator<<(std::ostream& out, const Bounds& b) {
    return out << b.left << ", " << b.top << " " << b.width << " x " << b.height;
}
Bounds boundsOf(const TControl* c) { return {c->Left(), c->Top(), c->Width(), c->Height()}; }
// The allocation is where the toolkit actually put the widget, which can differ from the control's
// own properties; checking both catches a control whose properties stay while its widget moves.
Bounds allocationOf(const TWinControl* c) {
    GtkAllocation a;
    gtk_widget_get_allocation(c->widget(), &a);
    return {a.x, a.y, a.width, a.height};
}

struct ClientSize {
    int width, height;
};
}  // namespace

class WindowResize : public ProgramTest, public ::testing::WithParamInterface<ClientSize> {};

TEST_P(WindowResize, OnlyTheBackgroundShapeFollowsTheWindow) {
    startProgram();
    TForm1& form = *Form1;
    // The outer height includes the menu bar and the client height does not, so their difference
    // is the menu bar's height.
    const int menuBar = form.Height() - form.ClientHeight();
    EXPECT_EQ(menuBar, 25);

    const TControl* drawn[] = {form.Image2, form.gauge, form.Image4, form.Label2};
    const TWinControl* windowed[] = {form.Entree, form.BitBtn5, form.ListBox1, form.ComboBox1, form.Button5};
    std::vector<Bounds> drawnBefore, windowedBefore, allocatedBefore;
    for (auto* c : drawn) drawnBefore.push_back(boundsOf(c));
    for (auto* c : windowed)
        windowedBefore.push_back(boundsOf(c)), allocatedBefore.push_back(allocationOf(c));

    // Plain variables, not a structured binding: the lambda below captures them, which clang 14 refuses.
    const int width = GetParam().width, height = GetParam().height;
    // The request is for the outer size, so the menu bar is added back: for a client area of 640 x
    // 400 the window is asked for 640 x 425.
    gtk_window_resize(GTK_WINDOW(form.window()), width, height + menuBar);
    // The resize takes effect asynchronously, so the test waits until the client area reports the
    // requested size before reading any bounds.
    ASSERT_TRUE(runUntil([&] { return form.ClientWidth() == width && form.ClientHeight() == height; }))
        << "client area " << form.ClientWidth() << " x " << form.ClientHeight();
    settleWindow();

    EXPECT_EQ(form.Width(), width);
    EXPECT_EQ(form.Height(), height + menuBar);
    // The shape starts at the corner and spans the outer height, menu bar included, so its bottom
    // lies below the client area.
    EXPECT_EQ(boundsOf(form.Shape1), (Bounds{0, 0, width, height + menuBar}));
    for (size_t i = 0; i < std::size(drawn); ++i)
        EXPECT_EQ(boundsOf(drawn[i]), drawnBefore[i]) << drawn[i]->Name();
    for (size_t i = 0; i < std::size(windowed); ++i) {
        EXPECT_EQ(boundsOf(windowed[i]), windowedBefore[i]) << windowed[i]->Name();
        EXPECT_EQ(allocationOf(windowed[i]), allocatedBefore[i]) << windowed[i]->Name();
    }
}

// Larger than the design, and smaller: what lies beyond the client area is cut off, nothing shrinks.
INSTANTIATE_TEST_SUITE_P(Sizes, WindowResize, ::testing::Values(ClientSize{1200, 700}, ClientSize{640, 400}),
                         [](const auto& info) { return info.param.width > 971 ? "Larger" : "Smaller"; });
