// Fuzz target for the player file: each input is written as a player's file, chosen in the player box
// of the real window (its change handler loads it), then a round's result is saved over it. Checks that
// the load shows every line of the file or fails with a conversion error, and that the save leaves the
// file holding the loaded lines and the new result, or as it was when the load failed, with nothing else
// left behind.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "components/displayable.h"
#include "driver.h"
#include "state.h"

namespace {

const std::string playerName = "Fuzz";
std::vector<driver::SeenBox> boxes;
const std::optional<bool> answerOk = true;

// The texts of the error boxes seen since the input was written.
std::vector<std::string> errorBoxes() {
    std::vector<std::string> texts;
    for (const driver::SeenBox& box : boxes)
        if (box.kind == driver::BoxKind::Error) texts.push_back(box.text);
    return texts;
}

[[noreturn]] void violated(const char* what) {
    std::fprintf(stderr, "player file: %s\n", what);
    for (const std::string& text : errorBoxes()) std::fprintf(stderr, "error box: %s\n", text.c_str());
    std::abort();
}

// The lines of a text as the run-time library reads them: each ends at LF, CR, or CR LF; bytes after
// the last line end make one more line.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c != '\n' && c != '\r') {
            line += c;
            continue;
        }
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        lines.push_back(line);
        line.clear();
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

// The box shows the text whole, or its start and its end around an ellipsis.
bool showsWhole(const std::string& inTheBox, const std::string& text) {
    if (inTheBox == text) return true;
    const std::string ellipsis = "\u2026";
    const size_t cut = inTheBox.find(ellipsis);
    if (cut == std::string::npos || cut == 0) return false;
    const std::string head = inTheBox.substr(0, cut), tail = inTheBox.substr(cut + ellipsis.size());
    return head.size() + tail.size() < text.size() && text.compare(0, head.size(), head) == 0 &&
           text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static const driver::WorkDir directory("tivolane-fuzz");
    if (!directory.entered()) violated("no working directory");
    std::filesystem::create_directories(state::playersDir);
    driver::recordBoxes(boxes, answerOk);
    std::string why;
    if (!driver::startProgram(&why)) violated(why.c_str());
    // The round's timers play no part here; stopped, they leave each run alike (a repaint may start
    // the reload timer again, which touches neither the file nor the results list).
    Form1->Timer1->setEnabled(false);
    Form1->Timer3->setEnabled(false);
    driver::pump();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string path = state::playersDir + playerName;
    driver::writeFile(path, bytes);

    state::currentLevel = 1;
    state::resultSaved = 0;
    boxes.clear();
    driver::choosePlayer("");
    driver::choosePlayer(playerName);

    const std::vector<std::string> loaded = driver::resultLines();
    const std::vector<std::string> errors = errorBoxes();
    if (errors.empty()) {
        if (loaded != linesOf(bytes)) violated("the results list does not hold the file's lines");
        if (state::currentLevel != StrToInt(loaded.at(1)))
            violated("the level is not the file's second line");
    } else {
        // A level that is no integer is the one error a readable file can give. The box shows the
        // whole message, a byte that is not UTF-8 (a NUL among them) as U+FFFD, and one too long for
        // the screen cut in its middle.
        const std::vector<std::string> lines = linesOf(bytes);
        const std::string shown =
            displayable("\"" + (lines.size() > 1 ? lines[1] : "") + "\" is an invalid integer.");
        if (errors.size() != 1 || !showsWhole(errors[0], shown))
            violated("the load failed with an unexpected error");
        if (!loaded.empty()) violated("a failed load left lines in the results list");
    }

    state::score = 1 + static_cast<int32_t>(size % 20);
    const std::string line = resultLine(state::currentLevel);
    bool saved = true;
    try {
        Form1->enregistrer(state::playerName, line);
    } catch (const EInOutError&) {
        saved = false;
    }

    const std::string after = driver::readFile(path);
    if (!saved) {
        if (after != bytes) violated("a refused save changed the file");
        // The one save refused here is that of a file whose load failed: refused once, it settles the
        // round, so that the way out that asked for it goes on next time.
        if (errors.empty()) violated("the save of a file that loaded was refused");
        if (state::resultSaved != 1) violated("a refused save does not settle the round");
    } else {
        if (!errors.empty()) violated("a file whose load failed was rewritten");
        std::string expected = "Niveau atteint :\n" + IntToStr(state::currentLevel) + "\n";
        for (size_t i = 2; i < loaded.size(); ++i) expected += loaded[i] + "\n";
        expected += line;
        if (after != expected) violated("the saved file does not hold the loaded results and the new line");
        if (driver::resultLines() != linesOf(expected))
            violated("the results list after the save is not the saved file");
        if (state::resultSaved != 1) violated("a save does not count as saved");
    }
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(state::playersDir)) {
        (void)entry;
        ++files;
    }
    if (files != 1) violated("the save left another file in the players directory");
    return 0;
}
