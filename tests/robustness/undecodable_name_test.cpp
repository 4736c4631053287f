// A player file whose name is not valid UTF-8 (written by another system, in Latin-1): the player box
// lists it, choosing its row loads that very file and saves to it, and the window's title shows the name
// with a replacement character where the caption keeps its bytes.
#include <algorithm>
#include <filesystem>

#include "program_fixture.h"
#include "state.h"

// Last: Xlib's macros (None, Button5) would clash with names in the headers above.
#include <X11/Xlib.h>
#include <gdk/gdkx.h>

namespace fs = std::filesystem;

namespace {
// Chooses the player box's row holding that line, as a pupil does from the drop-down list.
::testing::AssertionResult chooseListedRow(const std::string& line) {
    const auto listed = comboLines();
    const auto row = std::find(listed.begin(), listed.end(), line);
    if (row == listed.end()) return ::testing::AssertionFailure() << "the player box does not list the name";
    gtk_combo_box_set_active(GTK_COMBO_BOX(Form1->ComboBox1->widget()), int(row - listed.begin()));
    while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
    return ::testing::AssertionSuccess();
}
}  // namespace

TEST_F(ProgramTest, PlayerWithALatin1NameIsListedAndLoadsWhenItsRowIsChosen) {
    const std::string latin1 = "caf\xe9";
    fs::create_directories(state::playersDir);
    writeFile(playerFile(latin1), "Ton niveau\n3\nTes résultats :\n");
    writeFile(playerFile("Zoe"), registeredFile(1));
    startProgram();

    ASSERT_TRUE(chooseListedRow(latin1));

    EXPECT_EQ(state::playerName, latin1);
    EXPECT_EQ(state::currentLevel, 3);
    EXPECT_EQ(resultLines(), (std::vector<std::string>{"Ton niveau", "3", "Tes résultats :"}));
    EXPECT_TRUE(Form1->BitBtn1->Enabled());
    EXPECT_TRUE(boxes.empty()) << boxes.front().text;

    click(Form1->BitBtn1);
    state::score = 5;
    activate(Form1->MenuItem1);  // "Changer de joueur" saves the round
    EXPECT_EQ(readFile(playerFile(latin1)),
              "Niveau atteint :\n3\nTes résultats :\nNiveau 3 - nombres 3 à 27 : 5 points.");
    EXPECT_EQ(fileTree(state::playersDir).size(), 2u);

    // Typing over the chosen row is an edit like any other: the typed text is the player name.
    choosePlayer("Zo");
    EXPECT_EQ(state::playerName, "Zo");
    EXPECT_TRUE(resultLines().empty());
    choosePlayer("Zoe");
    EXPECT_EQ(state::playerName, "Zoe");
    EXPECT_EQ(state::currentLevel, 1);
}

namespace {
// The window's title as the X server holds it for window managers and task bars.
std::string netWmName(GtkWidget* window) {
    GdkWindow* w = gtk_widget_get_window(window);
    Display* display = GDK_WINDOW_XDISPLAY(w);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string name;
    if (XGetWindowProperty(display, GDK_WINDOW_XID(w), XInternAtom(display, "_NET_WM_NAME", False), 0, 4096,
                           False, XInternAtom(display, "UTF8_STRING", False), &type, &format, &count, &after,
                           &data) == Success &&
        data) {
        name.assign(reinterpret_cast<const char*>(data), count);
        XFree(data);
    }
    return name;
}
}  // namespace

TEST_F(ProgramTest, ACaptionNamingALatin1PlayerKeepsItsBytesAndTitlesTheWindowInUtf8) {
    const std::string latin1 = "\xC9lodie";
    writeRegisteredPlayer(latin1, 4);
    startProgram();

    ASSERT_TRUE(chooseListedRow(latin1));
    gdk_flush();

    const std::string caption =
        " Identifier un nombre sur une graduation. Tu es " + latin1 + " et tu joues au niveau 4.";
    EXPECT_EQ(Form1->Caption(), caption);
    const std::string shown =
        " Identifier un nombre sur une graduation. Tu es \uFFFDlodie et tu joues au niveau 4.";
    EXPECT_EQ(gtk_window_get_title(GTK_WINDOW(Form1->window())), shown);
    EXPECT_EQ(netWmName(Form1->window()), shown);
}
