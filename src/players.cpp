// The players directory: filling the player box from it, registering a new player, and going back to
// the entry panel.
#include "Unit1.h"
#include "runtime/dirs.h"
#include "runtime/sysutils.h"
#include "runtime/textfile.h"
#include "runtime/wholefile.h"
#include "state.h"

namespace {
const char* const namePlaceholder = "Inscrire nouveau joueur ici.";
}

void TForm1::Toutdebut() {
    ForceDirectories(state::playersDir);
    ComboBox1->Items()->Clear();
    ComboBox1->setText("Qui joue ?");
    TSearchRec entry;
    if (FindFirst(state::playersDir + "*", faAnyFile, entry) == 0) {
        do {
            if ((entry.Attr & faDirectory) == 0) ComboBox1->Items()->Add(entry.Name);
        } while (FindNext(entry) == 0);
        FindClose(entry);
    }
    ComboBox1->setSorted(true);
    ComboBox1->setSorted(false);
}

void TForm1::inscrit(const std::string& name, const std::string& levelText, const std::string& directory) {
    // A name the program cannot use, or that of the folder where it writes aside, is refused aloud.
    if (std::string why = name == playersScratchFolder().name
                              ? "ce nom est celui du dossier de travail du programme"
                              : unusableNameReason(name);
        !why.empty())
        throw EInOutError("impossible d'inscrire " + directory + name + " : " + why, 0);
    const std::string path = (directory + name).substr(0, TextFile::MaxPathBytes);
    const std::string content = "Ton niveau\n" + levelText + "\nTes résultats :\n";
    // Created exclusively: a name that another program registered meanwhile keeps its file.
    try {
        CreateWholeFile(directory, path.substr(directory.size()), content, playersScratchFolder());
    } catch (const EInOutError& error) {
        throw EInOutError("impossible d'inscrire " + path + " : " + fileErrorReason(error),
                          error.errorCode());
    }
}

void TForm1::Button5Click(TObject*) {
    const std::string name = Edit2->Text();
    if (name.empty() || name == " " || name == namePlaceholder || !namesAFile(name) ||
        PathExists(state::playersDir + name))
        return;
    inscrit(name, IntToStr(1), state::playersDir);
    Toutdebut();
}

void TForm1::BitBtn3Click(TObject*) {
    Fini->setVisible(false);
    Entree->setVisible(true);
}
