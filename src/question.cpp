// Choosing what the pupil reads: the scale image, the number on it and the marker's place, the recent
// numbers that should not come back too soon, and the delayed reload of the shown image.
#include <optional>

#include "Unit1.h"
#include "runtime/random.h"
#include "runtime/sysutils.h"
#include "rules.h"
#include "state.h"

namespace {
std::string scaleImageName(int32_t firstNumber) { return IntToStr(firstNumber) + "p"; }
}  // namespace

void TForm1::choixregleP(int32_t lo, int32_t hi) {
    state::drawCount = 0;
    // The tick counter alone picks the image: choices between two ticks show the same one.
    const int32_t k = lo + IntMod(state::tickCount, hi - lo);
    state::scaleBase = state::scaleStarts.at(k);
    // A picture that does not decode is told once the choice is made; the round goes on without it.
    std::optional<Exception> undecoded;
    state::shownScale = 0;
    try {
        Image2->Picture()->Graphic()->LoadFromResourceName(scaleImageName(state::scaleBase));
        state::shownScale = state::scaleBase;
    } catch (const Exception& error) {
        undecoded = error;
    }
    // "1p" has no ticks at its first three positions: 12 positions there, 15 elsewhere.
    const int32_t positions = state::scaleBase > 1 ? 15 : 12;
    for (;;) {
        state::markPosition = IntMod(Random(positions + 1) + state::tickCount, positions);
        ++state::drawCount;
        if (state::drawCount > 50) break;
        const int32_t candidate = state::scaleBase + state::markPosition;
        if (!dejafait(candidate) && IntMod(candidate, 5) != 0) break;
    }
    state::targetNumber = state::scaleBase + state::markPosition;
    state::markerShift = state::scaleBase > 1 ? 0 : 3;
    if (undecoded) Application->HandleException(*undecoded);
}

bool TForm1::dejafait(int32_t n) {
    int32_t count = 0;
    for (int32_t recent : state::recentNumbers)
        if (recent == n) ++count;
    return count != 0;
}

void TForm1::proposer() {
    choixregleP(state::firstScale, state::scaleLimit);
    Image4->setLeft(rules::markerLeft(state::markerShift, state::markPosition));
    state::recentNumbers[state::historyIndex] = state::targetNumber;
    state::historyIndex =
        state::historyIndex + 1 == int32_t(state::recentNumbers.size()) ? 0 : state::historyIndex + 1;
    Edit1->setText("");
    if (Edit1->CanFocus()) Edit1->SetFocus();
    Label3->setVisible(false);
    Timer3->setEnabled(true);
}

void TForm1::Timer1Timer(TObject*) { ++state::tickCount; }

void TForm1::FormPaint(TObject*) { Timer3->setEnabled(true); }

void TForm1::Timer3Timer(TObject*) {
    if (state::reloadDelay != 3) {
        ++state::reloadDelay;
        return;
    }
    // Stopped before the load: a reload that fails is told once, not at every tick while its box is open.
    Timer3->setEnabled(false);
    state::reloadDelay = 0;
    const int32_t shown = state::shownScale;
    if (shown == 0) return;
    state::shownScale = 0;
    Image2->Picture()->Graphic()->LoadFromResourceName(scaleImageName(shown));
    state::shownScale = shown;
}
