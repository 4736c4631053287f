// From a right answer to the next question on the screen: Enter pressed in the answer box holding the
// right number, until the X server has drawn every update that the answer caused.
#include <benchmark/benchmark.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "Unit1.h"
#include "driver.h"
#include "program.h"
#include "runtime/sysutils.h"
#include "state.h"

namespace {

double percentile(std::vector<double> samples, double p) {
    std::sort(samples.begin(), samples.end());
    return samples[static_cast<size_t>(p * static_cast<double>(samples.size() - 1) + 0.5)];
}

// Types the right number into the answer box and lets every update it caused be drawn.
void holdRightAnswer() {
    Form1->Edit1->setText(IntToStr(state::targetNumber));
    Form1->Edit1->SetFocus();
    gdk_window_process_all_updates();
    gdk_flush();
    driver::pump();
}

// Presses Enter on the right answer; returns the seconds until the X server has drawn the result.
double answerRight() {
    holdRightAnswer();
    auto begin = std::chrono::steady_clock::now();
    driver::press('\r');
    gdk_window_process_all_updates();
    gdk_flush();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
}

void BM_RightAnswerKeyToPaint(benchmark::State& state) {
    benchprogram::startRound(static_cast<int>(state.range(0)));
    // The first answers of a level fill the toolkit's caches (glyphs of the new sizes): not timed.
    for (int i = 0; i < 10; ++i) answerRight();
    std::vector<double> samplesMs;
    int32_t scoreBefore = state::score;
    for (auto _ : state) {
        double seconds = answerRight();
        state.SetIterationTime(seconds);
        samplesMs.push_back(seconds * 1e3);
    }
    if (state::score - scoreBefore != static_cast<int32_t>(samplesMs.size())) {
        state.SkipWithError("an answer was not taken as right");
        return;
    }
    state.counters["median_ms"] = percentile(samplesMs, 0.5);
    state.counters["p90_ms"] = percentile(samplesMs, 0.9);
    state.counters["max_ms"] = *std::max_element(samplesMs.begin(), samplesMs.end());
}
// Level 1 shows the first two scale images, level 16 all twenty.
BENCHMARK(BM_RightAnswerKeyToPaint)
    ->Arg(1)
    ->Arg(16)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(200);

}  // namespace
