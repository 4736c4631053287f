// From a right answer to the next question on the screen: Enter pressed in the answer box holding the
// right number, until the X server has drawn every update that the answer caused.
#include <benchmark/benchmark.h>
#include <gdk/gdkkeysyms.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "Unit1.h"
#include "program.h"
#include "runtime/sysutils.h"
#include "state.h"

namespace {

guint16 keycodeOf(guint keyval) {
    GdkKeymapKey* keys = nullptr;
    gint count = 0;
    guint16 code = 0;
    if (gdk_keymap_get_entries_for_keyval(gdk_keymap_get_default(), keyval, &keys, &count) && count > 0)
        code = static_cast<guint16>(keys[0].keycode);
    g_free(keys);
    return code;
}

void pressReturn(GtkWidget* widget) {
    GdkEvent* event = gdk_event_new(GDK_KEY_PRESS);
    event->key.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(widget)));
    event->key.send_event = TRUE;
    event->key.time = GDK_CURRENT_TIME;
    event->key.keyval = GDK_KEY_Return;
    event->key.hardware_keycode = keycodeOf(GDK_KEY_Return);
    gtk_main_do_event(event);
    gdk_event_free(event);
}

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
    benchprogram::pump();
}

// Presses Enter on the right answer; returns the seconds until the X server has drawn the result.
double answerRight(GtkWidget* answerBox) {
    holdRightAnswer();
    auto begin = std::chrono::steady_clock::now();
    pressReturn(answerBox);
    gdk_window_process_all_updates();
    gdk_flush();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
}

void BM_RightAnswerKeyToPaint(benchmark::State& state) {
    benchprogram::startRound(static_cast<int>(state.range(0)));
    GtkWidget* answerBox = Form1->Edit1->widget();
    // The first answers of a level fill the toolkit's caches (glyphs of the new sizes): not timed.
    for (int i = 0; i < 10; ++i) answerRight(answerBox);
    std::vector<double> samplesMs;
    int32_t scoreBefore = state::score;
    for (auto _ : state) {
        double seconds = answerRight(answerBox);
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
BENCHMARK(BM_RightAnswerKeyToPaint)->Arg(1)->Arg(16)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace
