// Choosing what the pupil reads: the scale image, the number on it and the marker's place, the recent
// numbers that should not come back too soon, and the delayed reload of the shown image.
#include "Unit1.h"
#include "runtime/random.h"
#include "runtime/sysutils.h"
#include "state.h"

namespace {
std::string scaleImageName(int32_t firstNumber) { return IntToStr(firstNumber) + "p"; }
}  // namespace

void TForm1::choixregleP(int32_t lo, int32_t hi) {
    using namespace state;
    drawCount = 0;
    // The tick counter alone picks the image: choices between two ticks show the same one.
    const int32_t k = lo + IntMod(tickCount, hi - lo);
    scaleBase = scaleStarts.at(k);
    Image2->Picture()->Graphic()->LoadFromResourceName(scaleImageName(scaleBase));
    // "1p" has no ticks at its first three positions: 12 positions there, 15 elsewhere.
    const int32_t positions = scaleBase > 1 ? 15 : 12;
    for (;;) {
        markPosition = IntMod(Random(positions + 1) + tickCount, positions);
        ++drawCount;
        if (drawCount > 50) break;
        const int32_t candidate = scaleBase + markPosition;
        if (!dejafait(candidate) && IntMod(candidate, 5) != 0) break;
    }
    targetNumber = scaleBase + markPosition;
    markerShift = scaleBase > 1 ? 0 : 3;
}

bool TForm1::dejafait(int32_t n) {
    int32_t count = 0;
    for (int32_t recent : state::recentNumbers)
        if (recent == n) ++count;
    return count != 0;
}

void TForm1::proposer() {
    using namespace state;
    choixregleP(firstScale, scaleLimit);
    Image4->setLeft((markerShift + markPosition) * 48 + 64);
    recentNumbers[historyIndex] = targetNumber;
    historyIndex = historyIndex + 1 == 11 ? 0 : historyIndex + 1;
    Edit1->setText("");
    if (Edit1->CanFocus()) Edit1->SetFocus();
    Label3->setVisible(false);
    Timer3->setEnabled(true);
}

void TForm1::Timer1Timer(TObject*) { ++state::tickCount; }

void TForm1::FormPaint(TObject*) { Timer3->setEnabled(true); }

void TForm1::Timer3Timer(TObject*) {
    using namespace state;
    if (reloadDelay != 3) {
        ++reloadDelay;
        return;
    }
    if (scaleBase != 0) Image2->Picture()->Graphic()->LoadFromResourceName(scaleImageName(scaleBase));
    Timer3->setEnabled(false);
    reloadDelay = 0;
}
