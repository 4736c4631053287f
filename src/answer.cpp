// The pupil's side of a question: the answer box takes digits only, the check scores a right answer and
// marks a wrong one, and the start button opens the round.
#include "Unit1.h"
#include "runtime/sysutils.h"
#include "rules.h"
#include "state.h"

namespace {
constexpr TColor wrongAnswerColor = 0x3300FF;
}

void TForm1::verifier() {
    // No number is asked (a round set-up that found no scale image): no answer can be right.
    if (state::targetNumber == 0) return;
    if (Edit1->Text() == IntToStr(state::targetNumber)) {
        ++state::score;
        lescore(state::score);
        Edit1->setColor(clWhite);
        proposer();
    } else {
        Edit1->setColor(wrongAnswerColor);
        Label3->setVisible(true);
        Edit1->SetFocus();
    }
}

void TForm1::Edit1KeyPress(TObject*, char& Key) {
    if (Key != rules::keyBackspace && Key != rules::keyEnter && (Key < '0' || Key > '9'))
        Key = rules::keySwallowed;
    if (Key == rules::keyEnter && !Edit1->Text().empty() && state::targetNumber != 0) verifier();
}

void TForm1::BitBtn5Click(TObject*) {
    if (!Edit1->Text().empty()) verifier();
}

void TForm1::commenceClick(TObject*) {
    commence->setVisible(false);
    BitBtn5->setEnabled(true);
    Timer2->setEnabled(true);
    proposer();
}

void TForm1::commenceMouseDown(TObject*, TMouseButton, TShiftState, int, int) {
    commence->Glyph()->LoadFromResourceName("commencer2");
}

void TForm1::commenceMouseMove(TObject*, TShiftState, int, int) {}

void TForm1::commenceMouseUp(TObject*, TMouseButton, TShiftState, int, int) {
    commence->Glyph()->LoadFromResourceName("commencer");
}
