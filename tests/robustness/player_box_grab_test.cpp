// The player box's list cannot open while another program holds the pointer; once the pointer is free
// again it opens, and a name chosen from it loads its player.
#include "program_fixture.h"
#include "state.h"

// Xlib after the program's headers: its macros (None, Bool, Button5) would rename their names.
#include <X11/Xlib.h>
#include <gdk/gdkx.h>

TEST_F(ProgramTest, PlayerBoxListOpensOnceAnotherProgramLetsThePointerGo) {
    writeRegisteredPlayer("Paul", 4);
    startProgram();
    GtkComboBox* box = GTK_COMBO_BOX(Form1->ComboBox1->widget());

    Display* other = XOpenDisplay(gdk_display_get_name(gdk_display_get_default()));
    ASSERT_NE(other, nullptr);
    // Other tests' programs share the X server, and one may hold the pointer for a moment (a list of
    // theirs open): the grab is tried again until theirs is let go.
    int grab = AlreadyGrabbed;
    for (int attempt = 0; attempt < 500 && grab == AlreadyGrabbed; ++attempt) {
        grab = XGrabPointer(other, DefaultRootWindow(other), False, ButtonPressMask, GrabModeAsync,
                            GrabModeAsync, None, None, CurrentTime);
        if (grab == AlreadyGrabbed) g_usleep(10000);
    }
    ASSERT_EQ(grab, GrabSuccess);
    XSync(other, False);
    gtk_combo_box_popup(box);
    pump();
    gboolean shown = TRUE;
    g_object_get(box, "popup-shown", &shown, nullptr);
    EXPECT_FALSE(shown);
    XUngrabPointer(other, CurrentTime);
    XCloseDisplay(other);

    chooseFromList("Paul");
    EXPECT_EQ(state::playerName, "Paul");
    EXPECT_EQ(state::currentLevel, 4);
    EXPECT_TRUE(Form1->BitBtn1->Enabled());
}
