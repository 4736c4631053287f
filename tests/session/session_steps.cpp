#include "session_steps.h"

#include <filesystem>

#include "runtime/sysutils.h"
#include "state.h"

std::string SessionTest::playerFile(const std::string& name) { return state::playersDir + name; }

std::string SessionTest::registeredFile(int level) {
    return "Ton niveau\n" + std::to_string(level) + "\nTes résultats :\n";
}

void SessionTest::registerPlayer(const std::string& name, int level) {
    std::filesystem::create_directories(state::playersDir);
    writeFile(playerFile(name), registeredFile(level));
}

void SessionTest::choosePlayer(const std::string& name) {
    gtk_entry_set_text(GTK_ENTRY(Form1->ComboBox1->entry()), name.c_str());
    pump();
}

void SessionTest::startRound(const std::string& name, int level) {
    registerPlayer(name, level);
    startProgram();
    choosePlayer(name);
    ASSERT_TRUE(Form1->BitBtn1->Enabled()) << "the player file did not load";
    click(Form1->BitBtn1);
    click(Form1->commence);
    ASSERT_TRUE(Form1->Timer2->Running());
    ASSERT_NE(state::targetNumber, 0);
}

void SessionTest::click(TButton* button) {
    gtk_button_clicked(GTK_BUTTON(button->widget()));
    pump();
}

void SessionTest::activate(TMenuItem* item) {
    gtk_menu_item_activate(GTK_MENU_ITEM(item->widget()));
    pump();
}

void SessionTest::requestClose() {
    GdkEvent* event = gdk_event_new(GDK_DELETE);
    event->any.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(Form1->window())));
    event->any.send_event = TRUE;
    gtk_main_do_event(event);
    gdk_event_free(event);
    pump();
}

void SessionTest::scoreUpTo(int points) {
    while (state::score < points) {
        const int before = state::score;
        Form1->Edit1->setText(IntToStr(state::targetNumber));
        click(Form1->BitBtn5);
        ASSERT_EQ(state::score, before + 1) << "a right answer did not score";
    }
}

void SessionTest::runClockOut() {
    ASSERT_TRUE(Form1->Timer2->Running());
    while (state::elapsedTicks < 99) Form1->Timer2Timer(Form1->Timer2);
    ASSERT_TRUE(runUntil([] { return state::elapsedTicks == 100; }, 3000)) << "the round clock gave no 100th tick";
    pump();
}
