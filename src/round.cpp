// The level table and the set-up of a round: the level's range of scale images, the reset score, time
// and gauge, the start button, and the demonstration item.
#include "Unit1.h"
#include "runtime/sysutils.h"
#include "rules.h"
#include "state.h"

namespace {
struct LevelRow {
    int32_t firstScale;
    int32_t scaleLimit;
};
// Levels 1 to 16: the scale images firstScale to scaleLimit - 1 of each.
constexpr LevelRow levelTable[16] = {{0, 2},   {0, 3},   {1, 4},   {2, 5},  {3, 6},  {4, 7},
                                     {4, 8},   {0, 8},   {5, 9},   {6, 10}, {8, 12}, {9, 14},
                                     {10, 16}, {11, 18}, {14, 20}, {0, 20}};
}  // namespace

void TForm1::leniveau() {
    if (state::currentLevel > 16) state::currentLevel = 16;
    if (state::currentLevel >= 1 && state::currentLevel <= 16) {
        state::firstScale = levelTable[state::currentLevel - 1].firstScale;
        state::scaleLimit = levelTable[state::currentLevel - 1].scaleLimit;
    }
    Edit1->setEnabled(true);
    Edit1->Font()->setSize(36);
    reinitialiser();
}

void TForm1::reinitialiser() {
    Form1->setCaption(playerCaption());
    state::score = 0;
    state::elapsedTicks = 0;
    gaugeProgress(0);
    lescore(0);
    Edit1->setEnabled(true);
}

void TForm1::jouer() {
    Timer2->setEnabled(false);
    leniveau();
    commence->setVisible(true);
    Entree->setVisible(false);
    BitBtn1->setEnabled(false);
    state::resultSaved = 0;
    state::levelRaised = 0;
    choixregleP(state::firstScale, state::scaleLimit);
    Image4->setLeft(rules::markerLeft(state::markerShift, state::markPosition));
    Edit1->setColor(clWhite);
    Label3->setVisible(false);
    Edit1->setText(IntToStr(state::targetNumber));
    state::targetNumber = 0;
}

void TForm1::BitBtn1Click(TObject*) { jouer(); }

void TForm1::BitBtn2Click(TObject*) {
    Fini->setVisible(false);
    jouer();
}
