// The start button's face: the pressed picture while a mouse button is held on it, the normal one again
// when it is released.
#include "round_steps.h"

namespace {
// A press or a release of a mouse button on the start button, delivered as the toolkit does.
void sendButtonEvent(GdkEventType type, guint button) {
    GdkEvent* event = gdk_event_new(type);
    event->button.window =
        GDK_WINDOW(g_object_ref(gtk_button_get_event_window(GTK_BUTTON(Form1->commence->widget()))));
    event->button.send_event = TRUE;
    event->button.time = GDK_CURRENT_TIME;
    event->button.button = button;
    event->button.x = 20;
    event->button.y = 20;
    event->button.device = gdk_device_get_core_pointer();
    gtk_main_do_event(event);
    gdk_event_free(event);
}

class RoundStartButtonTest : public RoundTest, public ::testing::WithParamInterface<guint> {};
}  // namespace

TEST_P(RoundStartButtonTest, PressShowsThePressedFaceAndReleaseTheNormalOne) {
    startProgram();
    ASSERT_NO_FATAL_FAILURE(playAt("Paul", "3"));
    ASSERT_TRUE(showsResource(*Form1->commence->Glyph(), "commencer"));

    sendButtonEvent(GDK_BUTTON_PRESS, GetParam());
    EXPECT_TRUE(showsResource(*Form1->commence->Glyph(), "commencer2"));
    sendButtonEvent(GDK_BUTTON_RELEASE, GetParam());
    EXPECT_TRUE(showsResource(*Form1->commence->Glyph(), "commencer"));
}

INSTANTIATE_TEST_SUITE_P(MouseButtons, RoundStartButtonTest, ::testing::Values(1u, 3u),
                         [](const auto& info) { return info.param == 1 ? std::string("Left") : "Right"; });
