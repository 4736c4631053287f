// The player file: loading a player's level and results, saving a round's result line, and the texts
// built from them.
#include "Unit1.h"
#include "runtime/dirs.h"
#include "runtime/sysutils.h"
#include "runtime/textfile.h"
#include "runtime/wholefile.h"
#include "state.h"

#include <cerrno>
#include <system_error>

namespace {
// The longest name whose path stays within a text file's 255 bytes.
constexpr size_t maxNameBytes = TextFile::MaxPathBytes - 16;
// A pupil's file grows by some 40 bytes a round: a megabyte is over twenty thousand rounds, more than a
// pupil plays in all his school years. Anything larger, or a line longer than any the program writes
// (a name holds at most 239 bytes), is no player file, and reading it would stall the window.
constexpr size_t maxPlayerFileBytes = 1 << 20;
constexpr size_t maxLineBytes = 4096;

std::string playerPath(const std::string& name) { return state::playersDir + name; }

}  // namespace

std::string fileErrorReason(const EInOutError& error) {
    switch (error.errorCode()) {
        case 0:
            return error.what();
        case EFBIG:
            return "le fichier dépasse " + IntToStr(maxPlayerFileBytes) +
                   " octets : ce n'est pas un fichier de joueur";
        case E2BIG:
            return "une ligne dépasse " + IntToStr(maxLineBytes) +
                   " octets : ce n'est pas un fichier de joueur";
        default:
            return std::generic_category().message(error.errorCode());
    }
}

namespace {

// Runs step, naming the player file and the failed action ("impossible d'enregistrer ...") in the error
// it raises.
template <class Step>
void naming(const char* action, const std::string& path, Step step) {
    try {
        step();
    } catch (const EInOutError& error) {
        throw EInOutError(std::string("impossible ") + action + " " + path + " : " + fileErrorReason(error),
                          error.errorCode());
    }
}

// Loads the player file of that name into the results list, the level, "Jouer" and the caption.
void loadPlayer(TForm1& form, const std::string& name) {
    form.ListBox1->Items()->Clear();
    state::playerName = name;
    state::loadFailed = 0;
    if (!isPlainFileName(name) || !PathExists(playerPath(name))) return;

    // Until the load is complete, the results list does not hold this player's file.
    state::loadFailed = 1;
    const std::string path = playerPath(name);
    TextFile file;
    naming("de charger", path, [&] {
        file.Assign(path);
        file.Reset();
        // Only a regular file is read: a FIFO or a device would stall the window or never end.
        if (!file.IsRegularFile())
            throw DirectoryExists(path) ? EInOutError("", EISDIR)
                                        : EInOutError("ce n'est pas un fichier ordinaire", 0);
        if (file.FileSize() > static_cast<long long>(maxPlayerFileBytes)) throw EInOutError("", EFBIG);
        file.LimitReading(maxPlayerFileBytes, maxLineBytes);
        file.ReadLn();
    });
    std::string levelLine;
    naming("de charger", path, [&] { levelLine = file.ReadLn(); });
    state::currentLevel = StrToInt(levelLine);
    naming("de charger", path, [&] {
        file.Reset();
        file.LimitReading(maxPlayerFileBytes, maxLineBytes);
        while (!file.Eof()) form.ListBox1->Items()->Add(file.ReadLn());
        file.Close();
    });
    state::loadFailed = 0;
    form.BitBtn1->setEnabled(true);
    form.setCaption(playerCaption());
}

}  // namespace

const ScratchFolder& playersScratchFolder() {
    // A hidden folder: what an interrupted save leaves behind there is never listed as a player.
    static const ScratchFolder folder{".tivolane"};
    return folder;
}

bool isPlainFileName(const std::string& name) {
    return !name.empty() && name.size() <= maxNameBytes && name.find('/') == std::string::npos &&
           name != "." && name != "..";
}

std::string resultLine(int32_t level) {
    // While no level has set a range, the line names no scale image: both ends read as 0.
    bool hasRange =
        state::firstScale >= 0 && state::firstScale < state::scaleLimit && state::scaleLimit <= 20;
    int32_t first = hasRange ? state::scaleStarts[state::firstScale] : 0;
    int32_t last = hasRange ? state::scaleStarts[state::scaleLimit - 1] + 14 : 0;
    return "Niveau " + IntToStr(level) + " - nombres " + IntToStr(first) + " à " + IntToStr(last) + " : " +
           IntToStr(state::score) + " points.";
}

std::string playerCaption() {
    return " Identifier un nombre sur une graduation. Tu es " + state::playerName +
           " et tu joues au niveau " + IntToStr(state::currentLevel) + ".";
}

void TForm1::ComboBox1Change(TObject*) { chargeinfos(); }

void TForm1::chargeinfos() { loadPlayer(*this, ComboBox1->Text()); }

void TForm1::enregistrer(const std::string& name, const std::string& line) {
    if (state::score == 0 || state::playerName == "null" || state::resultSaved == 1 ||
        !isPlainFileName(name)) {
        state::resultSaved = 1;
        return;
    }
    const std::string path = playerPath(name);
    if (state::loadFailed == 1) {
        // Rewriting the file from a list that does not hold it would throw its results away. Said once:
        // the round then counts as settled, so the way out that asked for the save goes on next time.
        state::resultSaved = 1;
        throw EInOutError(
            "impossible d'enregistrer " + path +
                " : ce fichier n'a pas pu être lu. Ce tour n'est pas enregistré, pour ne pas perdre "
                "les résultats qu'il contient",
            0);
    }

    TStrings* results = ListBox1->Items();
    std::string content = "Niveau atteint :\n" + IntToStr(state::currentLevel) + "\n";
    for (int i = 2; i < results->Count(); ++i) content += results->Strings(i) + "\n";
    content += line;
    naming("d'enregistrer", path,
           [&] { ReplaceWholeFile(state::playersDir, name, content, playersScratchFolder()); });
    // Written: whatever the reload does, this round is not written a second time.
    state::resultSaved = 1;
    // The reload shows the player just saved, whatever the player box shows meanwhile.
    ComboBox1->setText(name);
    loadPlayer(*this, name);
}
