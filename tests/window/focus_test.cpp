// The keyboard focus: in the player box when the window first shows, and Tab and Shift+Tab through the
// controls that can take it, in their tab order, the player box being one stop.
#include <gdk/gdkkeysyms.h>

#include <functional>

#include "components/dispatch.h"
#include "program_fixture.h"
#include "state.h"
#include "window_support.h"

namespace {
// The name of the control that holds the window's focus; a widget inside a control that is not the one
// the control takes the focus with is named with its toolkit class.
std::string focusedControl() {
    GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(Form1->window()));
    if (!focus) return "nothing";
    std::string inside = G_OBJECT_TYPE_NAME(focus);
    for (const auto& component : Form1->Components()) {
        auto* control = dynamic_cast<TWinControl*>(component.get());
        if (!control || !control->widget() || control->clientFixed()) continue;
        if (focus == control->focusWidget()) return control->Name();
        if (gtk_widget_is_ancestor(focus, control->widget())) inside = control->Name() + "'s " + inside;
    }
    return inside;
}

// A click on the player box's arrow, as the X server delivers it, then the list closed again.
void openAndCloseTheListWithTheArrow() {
    GtkWidget* arrow = nullptr;
    gtk_container_forall(
        GTK_CONTAINER(Form1->ComboBox1->widget()),
        [](GtkWidget* child, gpointer found) {
            if (GTK_IS_TOGGLE_BUTTON(child)) *static_cast<GtkWidget**>(found) = child;
        },
        &arrow);
    ASSERT_NE(arrow, nullptr);
    GtkAllocation area;
    gtk_widget_get_allocation(arrow, &area);
    for (GdkEventType type : {GDK_BUTTON_PRESS, GDK_BUTTON_RELEASE}) {
        GdkEvent* event = gdk_event_new(type);
        event->button.window = GDK_WINDOW(g_object_ref(GTK_BUTTON(arrow)->event_window));
        event->button.send_event = TRUE;
        event->button.time = GDK_CURRENT_TIME;
        event->button.button = 1;
        event->button.x = area.width / 2;
        event->button.y = area.height / 2;
        event->button.device = gdk_device_get_core_pointer();
        gtk_main_do_event(event);
        gdk_event_free(event);
    }
    settleWindow();
    gtk_combo_box_popdown(GTK_COMBO_BOX(Form1->ComboBox1->widget()));
    settleWindow();
}

// The controls the focus reaches after each of `steps` presses of the key.
std::vector<std::string> focusWalk(unsigned keyval, unsigned modifiers, size_t steps) {
    std::vector<std::string> reached;
    for (size_t i = 0; i < steps; ++i) {
        pressKey(keyval, modifiers);
        reached.push_back(focusedControl());
    }
    return reached;
}
}  // namespace

TEST_F(ProgramTest, FirstFocusIsInThePlayerBoxAndADigitTypedThereStaysOutOfTheAnswerBox) {
    startProgram();
    EXPECT_EQ(gtk_window_get_focus(GTK_WINDOW(Form1->window())), Form1->ComboBox1->entry())
        << focusedControl();

    pressKey(GDK_KEY_7);
    EXPECT_EQ(Form1->Edit1->Text(), "9");
    EXPECT_NE(Form1->ComboBox1->Text().find('7'), std::string::npos) << Form1->ComboBox1->Text();
}

// A state of the window, and the cycle that Tab walks in it, from its first control.
struct FocusCycle {
    const char* label;
    std::function<void()> setUp;
    std::vector<std::string> cycle;
};
void PrintTo(const FocusCycle& c, std::ostream* out) { *out << c.label; }

// The window's state is set, and the focus left on the cycle's first control, by the case's setUp.
class FocusCycleTest : public ProgramTest, public ::testing::WithParamInterface<FocusCycle> {};

TEST_P(FocusCycleTest, TabAndShiftTabWalkTheTabOrder) {
    const std::vector<std::string>& cycle = GetParam().cycle;
    startProgram();
    GetParam().setUp();
    pump();
    ASSERT_EQ(focusedControl(), cycle.front());

    std::vector<std::string> forward(cycle.begin() + 1, cycle.end());
    forward.push_back(cycle.front());
    EXPECT_EQ(focusWalk(GDK_KEY_Tab, 0, cycle.size()), forward);

    std::vector<std::string> backward(cycle.rbegin(), cycle.rend());
    EXPECT_EQ(focusWalk(GDK_KEY_ISO_Left_Tab, GDK_SHIFT_MASK, cycle.size()), backward);
}

// The answer box is shown and enabled at start, but under the entry panel: no Tab reaches it there.
INSTANTIATE_TEST_SUITE_P(
    Window, FocusCycleTest,
    ::testing::Values(
        FocusCycle{"EntryPanelJouerDisabled", [] {}, {"ComboBox1", "Edit2", "Button5", "ListBox1"}},
        FocusCycle{"EntryPanelJouerEnabled",
                   [] {
                       writeRegisteredPlayer("Paul", 1);
                       choosePlayer("Paul");
                   },
                   {"ComboBox1", "BitBtn1", "Edit2", "Button5", "ListBox1"}},
        FocusCycle{"AfterAClickOnThePlayerBoxsArrow",
                   [] {
                       writeRegisteredPlayer("Paul", 1);
                       Form1->Toutdebut();
                       Form1->Edit2->SetFocus();
                       openAndCloseTheListWithTheArrow();
                   },
                   {"ComboBox1", "Edit2", "Button5", "ListBox1"}},
        // The start button covers "Vérifier"; with the entry panel gone the answer box is a stop.
        FocusCycle{"RoundSetUp",
                   [] {
                       writeRegisteredPlayer("Paul", 1);
                       choosePlayer("Paul");
                       clickJouer();
                       Form1->Edit1->SetFocus();
                   },
                   {"Edit1", "commence"}},
        FocusCycle{"EndOfRoundPanel",
                   [] {
                       playRoundWithPoints("Paul", 1, 3);
                       click(Form1->commence);
                       state::elapsedTicks = 99;
                       dispatchEvent([] { Form1->Timer2Timer(Form1->Timer2); });
                       Form1->BitBtn2->SetFocus();
                   },
                   {"BitBtn2", "BitBtn3", "BitBtn4"}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(ProgramTest, TabFromTheResultsListSkipsTheAnswerBoxUnderThePanelAndDigitsStayOutOfIt) {
    startProgram();
    Form1->ListBox1->SetFocus();
    pump();
    ASSERT_EQ(focusedControl(), "ListBox1");

    pressKey(GDK_KEY_Tab);
    pressKey(GDK_KEY_7);

    EXPECT_EQ(focusedControl(), "ComboBox1");
    EXPECT_EQ(Form1->Edit1->Text(), "9");
    EXPECT_NE(Form1->ComboBox1->Text().find('7'), std::string::npos) << Form1->ComboBox1->Text();
}
