// Start-up of the main window, its resizing, the ways to stop the program, and the About command.
#include "Unit1.h"
#include "components/dialogs.h"
#include "runtime/random.h"
#include "state.h"

void TForm1::FormCreate(TObject*) {
    Shape1->setTop(0);
    Shape1->setLeft(0);
    Shape1->setWidth(Form1->Width());
    Shape1->setHeight(Form1->Height());
    commence->Glyph()->LoadFromResourceName("commencer");
    Toutdebut();
    Randomize();
    // After filling the player box: whatever that did, no player is chosen at the end of start-up.
    state::playerName = "null";
    Edit2->Font()->setSize(16);
}

void TForm1::FormResize(TObject*) {
    Shape1->setWidth(Form1->Width());
    Shape1->setHeight(Form1->Height());
}

void TForm1::FormClose(TObject*, TCloseAction&) {
    // Only a stop from outside closes the window while the round's last box is open (the box keeps the
    // close control from the window): the program ends inside the box, so the round is settled here as
    // its end would settle it.
    if (roundEndPending()) {
        settleEndedRound();
        return;
    }
    enregistrer(state::playerName, resultLine(state::currentLevel));
}

void TForm1::MenuItem4Click(TObject*) {
    enregistrer(state::playerName, resultLine(state::currentLevel));
    Application->Terminate();
}

void TForm1::BitBtn4Click(TObject*) { Application->Terminate(); }

void TForm1::MenuItem5Click(TObject*) {
    ShowMessage(
        "Tivolane : identifier un nombre sur une graduation.\r"
        "Un exercice de lecture des nombres de 1 à 107, en 16 niveaux.\r"
        "Pour une remarque ou une question, adressez-vous à votre enseignant.");
}

void TForm1::ListBox1Click(TObject*) {}
