// How the layers of the window lie over each other: the start button over "Vérifier", and the entry
// panel over the end-of-round panel.
#include "program_fixture.h"

namespace {
constexpr Rgb entryPanel{221, 221, 255};
constexpr Rgb endPanel{128, 255, 0};

bool contains(const GtkAllocation& outer, const GtkAllocation& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

// The topmost shown child window of the client area under a point, as the toolkit routes the mouse.
GdkWindow* topmostChildAt(GdkWindow* parent, int x, int y) {
    // The toolkit keeps the children topmost first.
    for (GList* l = gdk_window_peek_children(parent); l; l = l->next) {
        auto* child = static_cast<GdkWindow*>(l->data);
        if (!gdk_window_is_visible(child)) continue;
        int cx, cy, cw, ch;
        gdk_window_get_position(child, &cx, &cy);
        gdk_drawable_get_size(child, &cw, &ch);
        if (x >= cx && y >= cy && x < cx + cw && y < cy + ch) return child;
    }
    return nullptr;
}
}  // namespace

TEST_F(ProgramTest, StartButtonCoversCheckButtonCompletely) {
    startProgram();
    Form1->Entree->setVisible(false);
    Form1->commence->setVisible(true);
    settleWindow();

    GtkAllocation start, check;
    gtk_widget_get_allocation(Form1->commence->widget(), &start);
    gtk_widget_get_allocation(Form1->BitBtn5->widget(), &check);
    EXPECT_TRUE(contains(start, check));

    // The mouse reaches the start button wherever "Vérifier" lies.
    GdkWindow* client = gtk_widget_get_window(Form1->clientFixed());
    GdkWindow* startInput = gtk_button_get_event_window(GTK_BUTTON(Form1->commence->widget()));
    for (auto [x, y] : {std::pair{check.x + 1, check.y + 1},
                        std::pair{check.x + check.width / 2, check.y + check.height / 2},
                        std::pair{check.x + check.width - 1, check.y + check.height - 1}})
        EXPECT_EQ(topmostChildAt(client, x, y), startInput) << "at " << x << ", " << y;

    // Nothing of "Vérifier" shows: its area looks the same with it hidden.
    ClientShot covered(Form1->clientFixed(), check.x - 2, check.y - 2, check.width + 4, check.height + 4);
    Form1->BitBtn5->setVisible(false);
    settleWindow();
    ClientShot without(Form1->clientFixed(), check.x - 2, check.y - 2, check.width + 4, check.height + 4);
    ASSERT_TRUE(covered.valid());
    EXPECT_TRUE(covered == without);

    // Shown again under the start button, it stays under it.
    Form1->BitBtn5->setVisible(true);
    settleWindow();
    EXPECT_EQ(topmostChildAt(client, check.x + check.width / 2, check.y + check.height / 2), startInput);
    ClientShot shownAgain(Form1->clientFixed(), check.x - 2, check.y - 2, check.width + 4, check.height + 4);
    EXPECT_TRUE(shownAgain == without);

    // Once the start button hides, "Vérifier" is seen again.
    Form1->commence->setVisible(false);
    settleWindow();
    ClientShot uncovered(Form1->clientFixed(), check.x - 2, check.y - 2, check.width + 4, check.height + 4);
    EXPECT_FALSE(uncovered == without);
}

TEST_F(ProgramTest, EntryPanelCoversTheEndOfRoundPanel) {
    startProgram();
    // Free spots of the end-of-round panel that lie on free parts of the entry panel as well.
    const std::pair<int, int> spots[] = {{450, 156}, {320, 40}, {313, 160}};

    Form1->Fini->setVisible(true);
    settleWindow();
    for (auto [x, y] : spots) EXPECT_EQ(clientPixel(x, y), entryPanel) << "at " << x << ", " << y;

    // The end-of-round panel is seen over the play view once the entry panel hides.
    Form1->Entree->setVisible(false);
    settleWindow();
    for (auto [x, y] : spots) EXPECT_EQ(clientPixel(x, y), endPanel) << "at " << x << ", " << y;

    // Brought back while the end-of-round panel is shown, the entry panel covers it again.
    Form1->Entree->setVisible(true);
    settleWindow();
    for (auto [x, y] : spots) EXPECT_EQ(clientPixel(x, y), entryPanel) << "at " << x << ", " << y;
}
