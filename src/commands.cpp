// The menu commands that leave a round early: one level down or up, and another player.
#include "Unit1.h"
#include "components/dialogs.h"
#include "rules.h"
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
    Timer2->setEnabled(false);
    Edit1->setEnabled(false);
    BitBtn5->setEnabled(false);
    // A round raises the level once: the end of the round or an earlier "Changer de joueur" may have.
    int32_t playedLevel = state::levelRaised == 1 ? state::currentLevel - 1 : state::currentLevel;
    if (rules::changingPlayerRaisesLevel(state::score) && state::levelRaised == 0) {
        ++state::currentLevel;
        state::levelRaised = 1;
    }
    enregistrer(state::playerName, resultLine(playedLevel));
    Entree->setVisible(true);
    commence->setVisible(false);
}

void TForm1::MenuItem6Click(TObject*) {
    if (refusedOnEntryPanel(*this) || state::currentLevel <= 1) return;
    changeLevelBy(-1);
}

void TForm1::MenuItem7Click(TObject*) {
    if (refusedOnEntryPanel(*this) || state::currentLevel >= 16) return;
    changeLevelBy(+1);
}

void TForm1::changeLevelBy(int32_t step) {
    const int32_t playedLevel = state::currentLevel;
    // The save writes the new level into the player file.
    state::currentLevel += step;
    Edit1->setEnabled(false);
    BitBtn5->setEnabled(false);
    try {
        enregistrer(state::playerName, resultLine(playedLevel));
    } catch (...) {
        if (state::resultSaved == 0) {
            // Not saved: the level stays, so that the next try makes this same change once.
            state::currentLevel = playedLevel;
            throw;
        }
        // Refused, and so settled: the command goes on, and the error box tells why once it is done.
        jouer();
        throw;
    }
    jouer();
}
