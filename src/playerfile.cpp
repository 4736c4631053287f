// The player file: loading a player's level and results, saving a round's result line, and the texts
// built from them.
#include "Unit1.h"
#include "runtime/dirs.h"
#include "runtime/sysutils.h"
#include "runtime/textfile.h"
#include "state.h"

#include <system_error>

namespace {
// The longest name whose path stays within a text file's 255 bytes.
constexpr size_t maxNameBytes = TextFile::MaxPathBytes - 16;

std::string playerPath(const std::string& name) { return state::playersDir + name; }

// A save writes its new content here first: a directory, so what an interrupted save leaves behind is
// never listed as a player; inside the players directory, so on its file system. It is removed again
// once empty.
std::string scratchDir() { return state::playersDir + ".tivolane/"; }

// Whichever step of a save failed, the user is told that the player file could not be written, and
// why: the file written beside it, or its directory, is no concern of theirs.
[[noreturn]] void rethrowNaming(const EInOutError& error, const std::string& temp, const std::string& path) {
    if (error.errorCode() != 0)
        throw EInOutError("cannot write " + path + ": " + std::generic_category().message(error.errorCode()),
                          error.errorCode());
    std::string message = error.what();
    if (!temp.empty())
        for (size_t at = message.find(temp); at != std::string::npos; at = message.find(temp, at + path.size()))
            message.replace(at, temp.size(), path);
    throw EInOutError(message, 0);
}
}  // namespace

bool isPlainFileName(const std::string& name) {
    return !name.empty() && name.size() <= maxNameBytes && name.find('/') == std::string::npos && name != "." &&
           name != "..";
}

std::string resultLine(int32_t level) {
    using namespace state;
    // While no level has set a range, the line names no scale image: both ends read as 0.
    bool hasRange = firstScale >= 0 && firstScale < scaleLimit && scaleLimit <= 20;
    int32_t first = hasRange ? scaleStarts[firstScale] : 0;
    int32_t last = hasRange ? scaleStarts[scaleLimit - 1] + 14 : 0;
    return "Niveau " + IntToStr(level) + " - nombres " + IntToStr(first) + " à " + IntToStr(last) + " : " +
           IntToStr(score) + " points.";
}

std::string playerCaption() {
    return " Identifier un nombre sur une graduation. Tu es " + state::playerName + " et tu joues au niveau " +
           IntToStr(state::currentLevel) + ".";
}

void TForm1::ComboBox1Change(TObject*) { chargeinfos(); }

void TForm1::chargeinfos() {
    ListBox1->Items()->Clear();
    state::playerName = ComboBox1->Text();
    if (!isPlainFileName(state::playerName) || !PathExists(playerPath(state::playerName))) return;

    TextFile file;
    file.Assign(playerPath(state::playerName));
    file.Reset();
    file.ReadLn();
    state::currentLevel = StrToInt(file.ReadLn());
    file.Reset();
    while (!file.Eof()) ListBox1->Items()->Add(file.ReadLn());
    file.Close();
    BitBtn1->setEnabled(true);
    Form1->setCaption(playerCaption());
}

void TForm1::enregistrer(const std::string& name, const std::string& line) {
    using namespace state;
    if (score == 0 || playerName == "null" || resultSaved == 1 || !isPlainFileName(name)) {
        resultSaved = 1;
        return;
    }
    const std::string path = playerPath(name);
    TStrings* results = ListBox1->Items();
    // A load always shows at least the heading and the level: a shorter list for an existing file
    // means its load failed, and rewriting it from that list would throw its results away.
    if (PathExists(path) && results->Count() < 2)
        throw EInOutError("les résultats de " + path +
                              " n'ont pas pu être lus : ils ne sont pas réécrits, pour ne pas les perdre",
                          0);

    // The new content is written in full aside and only then put in the file's place, so a failure
    // leaves the old file as it was.
    std::string temp;
    try {
        // Should a player be named like that folder, the new content is written in the players directory
        // itself; a failure there then says why the directory takes no file.
        temp = CreateScratchFile(CreateDir(scratchDir()) ? scratchDir() : state::playersDir);
        TextFile file;
        file.Assign(temp);
        file.Rewrite();
        try {
            file.WriteLn("Niveau atteint :");
            file.WriteLn(IntToStr(currentLevel));
            for (int i = 2; i < results->Count(); ++i) file.WriteLn(results->Strings(i));
            file.Write(line);
        } catch (...) {
            try {
                file.Close();
            } catch (const EInOutError&) {
            }
            throw;
        }
        file.Close();
        CopyPermissions(path, temp);
        ReplaceFile(temp, path);
        RemoveDir(scratchDir());
    } catch (const EInOutError& error) {
        if (!temp.empty()) DeleteFile(temp);
        RemoveDir(scratchDir());
        rethrowNaming(error, temp, path);
    }
    chargeinfos();
    resultSaved = 1;
}
