// Shared steps of the player tests.
#include "players_support.h"

#include <filesystem>

#include "components/dispatch.h"
#include "state.h"

namespace fs = std::filesystem;

void PlayersTest::TearDown() {
    for (auto undo = cleanups.rbegin(); undo != cleanups.rend(); ++undo) (*undo)();
    ProgramTest::TearDown();
}

std::string PlayersTest::playerPath(const std::string& name) { return state::playersDir + name; }

std::map<std::string, std::string> PlayersTest::playersTree() {
    std::map<std::string, std::string> tree;
    std::error_code ignored;
    for (fs::recursive_directory_iterator it("./Eleves", ignored), end; it != end; it.increment(ignored)) {
        const std::string path = it->path().string();
        tree[path] = it->is_directory() ? "<dir>" : readFile(path);
    }
    return tree;
}

void PlayersTest::choosePlayer(const std::string& name) {
    gtk_entry_set_text(GTK_ENTRY(Form1->ComboBox1->entry()), name.c_str());
    pump();
}

void PlayersTest::registerPlayer(const std::string& name) {
    Form1->Edit2->setText(name);
    gtk_button_clicked(GTK_BUTTON(Form1->Button5->widget()));
    pump();
}

void PlayersTest::clickJouer() {
    gtk_button_clicked(GTK_BUTTON(Form1->BitBtn1->widget()));
    pump();
}

void PlayersTest::endRound(int points) {
    state::score = points;
    state::elapsedTicks = 99;
    // As the timer's tick arrives: through the dispatcher, which shows what the handler lets pass.
    dispatchEvent([] { Form1->Timer2Timer(Form1->Timer2); });
    pump();
}

std::vector<std::string> PlayersTest::comboLines() const {
    std::vector<std::string> lines;
    for (int i = 0; i < Form1->ComboBox1->Items()->Count(); ++i) lines.push_back(Form1->ComboBox1->Items()->Strings(i));
    return lines;
}

std::vector<std::string> PlayersTest::resultLines() const {
    std::vector<std::string> lines;
    for (int i = 0; i < Form1->ListBox1->Items()->Count(); ++i) lines.push_back(Form1->ListBox1->Items()->Strings(i));
    return lines;
}

std::string nameOfBytes(size_t bytes) {
    std::string name;
    for (size_t i = 0; i < bytes; ++i) name += static_cast<char>('a' + i % 26);
    return name;
}
