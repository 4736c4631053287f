// The menu commands that leave a round early: one level down or up, and another player.
#include "Unit1.h"
#include "components/dialogs.h"
#include "state.h"

namespace {
// Level commands need a player in the game: the entry panel must be gone.
bool refusedOnEntryPanel(TForm1& form) {
    if (!form.Entree->Visible()) return false;
    ShowMessage("Il faut d'abord choisir un joueur\ret entrer dans le jeu.");
    return true;
}
}  // namespace

void TForm1::MenuItem1Click(TObject*) {
    using namespace state;
    Timer2->setEnabled(false);
    Edit1->setEnabled(false);
    BitBtn5->setEnabled(false);
    // A round raises the level once: the end of the round or an earlier "Changer de joueur" may have.
    int32_t playedLevel = levelRaised == 1 ? currentLevel - 1 : currentLevel;
    if (score > 20 && levelRaised == 0) {
        ++currentLevel;
        levelRaised = 1;
    }
    enregistrer(playerName, resultLine(playedLevel));
    Entree->setVisible(true);
    commence->setVisible(false);
}

void TForm1::MenuItem6Click(TObject*) {
    using namespace state;
    if (refusedOnEntryPanel(*this) || currentLevel <= 1) return;
    int32_t playedLevel = currentLevel;
    --currentLevel;
    Edit1->setEnabled(false);
    BitBtn5->setEnabled(false);
    enregistrer(playerName, resultLine(playedLevel));
    jouer();
}

void TForm1::MenuItem7Click(TObject*) {
    using namespace state;
    if (refusedOnEntryPanel(*this) || currentLevel >= 16) return;
    int32_t playedLevel = currentLevel;
    ++currentLevel;
    Edit1->setEnabled(false);
    BitBtn5->setEnabled(false);
    enregistrer(playerName, resultLine(playedLevel));
    jouer();
}
