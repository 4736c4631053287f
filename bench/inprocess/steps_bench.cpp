// The exercise's steps on the way from a right answer to the next question, each timed alone on the
// real window: choosing and showing the next question, the gauge, the score, and one scale picture load.
#include <benchmark/benchmark.h>
#include <gtk/gtk.h>

#include "Unit1.h"
#include "driver.h"
#include "program.h"
#include "state.h"

namespace {

// The next question: a scale image decoded and set, a number drawn, the marker moved, the answer box
// emptied. Level 16 draws from all twenty images.
void BM_proposer(benchmark::State& state) {
    benchprogram::startRound(16);
    for (auto _ : state) Form1->proposer();
    driver::pump();
}
BENCHMARK(BM_proposer)->Unit(benchmark::kMicrosecond);

// The gauge's frame and bar drawn on the window, until the X server has drawn them.
void BM_gaugeProgress(benchmark::State& state) {
    benchprogram::startRound(1);
    int32_t percent = 0;
    for (auto _ : state) {
        Form1->gaugeProgress(percent);
        gdk_flush();
        percent = (percent + 7) % 101;
    }
    driver::pump();
}
BENCHMARK(BM_gaugeProgress)->Unit(benchmark::kMicrosecond);

// The score over the gauge: the gauge again, then the text measured and written.
void BM_lescore(benchmark::State& state) {
    benchprogram::startRound(1);
    int32_t points = 0;
    for (auto _ : state) {
        Form1->lescore(points);
        gdk_flush();
        points = (points + 1) % 40;
    }
    driver::pump();
}
BENCHMARK(BM_lescore)->Unit(benchmark::kMicrosecond);

// One scale picture decoded from its named resource, as every question and every delayed reload does.
void BM_LoadScalePicture(benchmark::State& state) {
    TPortableNetworkGraphic picture;
    for (auto _ : state) picture.LoadFromResourceName("48p");
    if (picture.Width() != 720 || picture.Height() != 270)
        state.SkipWithError("48p did not decode to 720 x 270");
}
BENCHMARK(BM_LoadScalePicture)->Unit(benchmark::kMicrosecond);

}  // namespace
