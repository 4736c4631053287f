// The player file: loading a player's level and results, saving a round's result line, and the texts
// built from them.
#include "Unit1.h"
#include "runtime/dirlock.h"
#include "runtime/dirs.h"
#include "runtime/sysutils.h"
#include "runtime/textfile.h"
#include "runtime/wholefile.h"
#include "state.h"

#include <cerrno>
#include <system_error>
#include <vector>

namespace {
// The longest name whose path stays within a text file's 255 bytes.
constexpr size_t maxNameBytes = TextFile::MaxPathBytes - 16;
// A pupil's file grows by some 40 bytes a round: a megabyte is over twenty-five thousand rounds, more
// than a pupil plays in all his school years. Anything larger, a line longer than any the program writes
// (a name holds at most 239 bytes), or more lines than a megabyte of result lines holds, is no player
// file, and reading it would stall the window. A save checks what it writes against the same bounds, so
// that it never writes a file its load refuses.
constexpr size_t maxPlayerFileBytes = 1 << 20;
constexpr size_t maxLineBytes = 4096;
constexpr size_t maxPlayerFileLines = 32768;

std::string playerPath(const std::string& name) { return state::playersDir + name; }

std::string tooLongNameReason() {
    return "le nom dépasse " + IntToStr(int32_t(maxNameBytes)) +
           " octets, plus que le programme ne sait lire";
}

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

// Reads the lines of the file open at its first byte, up to the bounds of a player file, and gives each
// to take, in order.
template <class Take>
void readLines(TextFile& file, Take take) {
    file.LimitReading(maxPlayerFileBytes, maxLineBytes);
    for (size_t lines = 0; !file.Eof(); ++lines) {
        if (lines == maxPlayerFileLines)
            throw EInOutError("le fichier dépasse " + IntToStr(int32_t(maxPlayerFileLines)) +
                                  " lignes : ce n'est pas un fichier de joueur",
                              0);
        take(file.ReadLn());
    }
}

// Opens the player file at path for reading, only when it is a regular file of the bounded size: a FIFO
// or a device would stall the window or never end.
void openPlayerFile(TextFile& file, const std::string& path) {
    file.Assign(path);
    file.Reset();
    if (!file.IsRegularFile())
        throw DirectoryExists(path) ? EInOutError("", EISDIR)
                                    : EInOutError("ce n'est pas un fichier ordinaire", 0);
    if (file.FileSize() > static_cast<long long>(maxPlayerFileBytes)) throw EInOutError("", EFBIG);
}

// Loads the player file of that name into the results list, the level, "Jouer" and the caption.
void loadPlayer(TForm1& form, const std::string& name) {
    form.ListBox1->Items()->Clear();
    state::playerName = name;
    state::loadFailed = 0;
    if (!namesAFile(name) || !PathExists(playerPath(name))) return;
    const std::string path = playerPath(name);
    // A listed name that this program cannot use is said, not passed over.
    if (name.size() > maxNameBytes)
        throw EInOutError("impossible de charger " + path + " : " + tooLongNameReason(), 0);

    // Until the load is complete, the results list does not hold this player's file.
    state::loadFailed = 1;
    // Every line is read, within the bounds, before the level or the list changes.
    std::vector<std::string> lines;
    naming("de charger", path, [&] {
        TextFile file;
        openPlayerFile(file, path);
        readLines(file, [&](std::string line) { lines.push_back(std::move(line)); });
        file.Close();
    });
    state::currentLevel = StrToInt(lines.size() > 1 ? lines[1] : std::string());
    for (const std::string& line : lines) form.ListBox1->Items()->Add(line);
    state::loadFailed = 0;
    form.BitBtn1->setEnabled(true);
    form.setCaption(playerCaption());
}

// The result lines a save keeps: those of the file as it is now, which another program may have saved
// to since this one loaded it. Where the entry holds no file that a save could lose (none, a link
// that leads nowhere, a device), those the results list holds. Raises EInOutError when the file cannot
// be read: a save never rewrites what it did not read.
std::vector<std::string> resultsToKeep(TStrings& loaded, const std::string& path) {
    std::vector<std::string> results;
    TextFile file;
    file.Assign(path);
    bool isFile = false;
    try {
        file.Reset();
        isFile = file.IsRegularFile();
    } catch (const EInOutError& error) {
        if (error.errorCode() != ENOENT) throw;
    }
    if (!isFile) {
        for (int i = 2; i < loaded.Count(); ++i) results.push_back(loaded.Strings(i));
        return results;
    }
    if (file.FileSize() > static_cast<long long>(maxPlayerFileBytes)) throw EInOutError("", EFBIG);
    size_t index = 0;
    readLines(file, [&](std::string line) {
        if (index++ >= 2) results.push_back(std::move(line));
    });
    file.Close();
    return results;
}

// Why a content cannot be saved as a player file: the load would refuse it. Empty when it can.
std::string beyondBounds(const std::string& content, size_t lines) {
    if (content.size() > maxPlayerFileBytes)
        return "le fichier dépasserait " + IntToStr(int32_t(maxPlayerFileBytes)) + " octets";
    if (lines > maxPlayerFileLines)
        return "le fichier dépasserait " + IntToStr(int32_t(maxPlayerFileLines)) + " lignes";
    return "";
}

}  // namespace

const ScratchFolder& playersScratchFolder() {
    // A hidden folder: what an interrupted save leaves behind there is never listed as a player.
    static const ScratchFolder folder{".tivolane"};
    return folder;
}

bool namesAFile(const std::string& name) {
    return !name.empty() && name.find('/') == std::string::npos && name != "." && name != "..";
}

bool isPlainFileName(const std::string& name) { return namesAFile(name) && name.size() <= maxNameBytes; }

std::string unusableNameReason(const std::string& name) {
    return name.size() > maxNameBytes ? tooLongNameReason() : std::string();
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

    // Under the players directory's lock, from what the file holds now: a save of another program on
    // the same player is kept, and none comes in between.
    naming("d'enregistrer", path, [&] {
        const DirectoryLock lock(state::playersDir);
        const std::vector<std::string> results = resultsToKeep(*ListBox1->Items(), path);
        std::string content = "Niveau atteint :\n" + IntToStr(state::currentLevel) + "\n";
        for (const std::string& result : results) content += result + "\n";
        content += line;
        if (const std::string beyond = beyondBounds(content, results.size() + 3); !beyond.empty()) {
            // Refused each time alike: said once, the round then counts as settled.
            state::resultSaved = 1;
            throw EInOutError(beyond + ", plus que le programme ne sait lire. Ce tour n'est pas enregistré",
                              0);
        }
        ReplaceWholeFile(state::playersDir, name, content, playersScratchFolder());
    });
    // Written: whatever the reload does, this round is not written a second time.
    state::resultSaved = 1;
    // The reload shows the player just saved, whatever the player box shows meanwhile.
    ComboBox1->setText(name);
    loadPlayer(*this, name);
}
