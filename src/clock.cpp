// The round clock: 100 ticks of 800 ms fill the gauge; the last one ends the round, shows the end-of-round
// panel, applies the level rule and saves the result line.
#include "Unit1.h"
#include "components/dialogs.h"
#include "rules.h"
#include "state.h"

void TForm1::Timer2Timer(TObject*) {
    ++state::elapsedTicks;
    {
        // One drawing context serves the whole tick's drawing on the gauge.
        TCanvas::Drawing drawing(*gauge->Canvas());
        gaugeProgress(state::elapsedTicks);
        lescore(state::score);
    }
    if (state::elapsedTicks != rules::roundTicks) return;
    Timer2->setEnabled(false);
    Edit1->setEnabled(false);
    BitBtn5->setEnabled(false);
    ShowMessage("Bravo ! C'est fini pour cette fois.");
    Fini->setVisible(true);
    settleEndedRound();
}

bool roundEndPending() {
    // The 100th tick ran and its save has not: the round waits in its last box. A rule already applied
    // to 20 points or more has set levelRaised; below 20 the rule changes nothing.
    return state::elapsedTicks == rules::roundTicks && state::resultSaved == 0 && state::levelRaised == 0;
}

void TForm1::settleEndedRound() {
    int32_t playedLevel = state::currentLevel;
    if (rules::roundEndRaisesLevel(state::score)) {
        ++state::currentLevel;
        state::levelRaised = 1;
    }
    enregistrer(state::playerName, resultLine(playedLevel));
}
