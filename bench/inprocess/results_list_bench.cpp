// A player of 20,000 result lines: choosing that player in the player box (the file read into the
// results list) and saving a round of that player (the file written, then read back into the list), each
// until the window has drawn the list and every idle task the toolkit queued has run. The lines are a
// pupil's usual ones (16 levels, up to 59 points), or each one different.
#include <benchmark/benchmark.h>
#include <gtk/gtk.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "Unit1.h"
#include "driver.h"
#include "state.h"

namespace {

namespace fs = std::filesystem;

constexpr int resultCount = 20000;

std::string resultFile(bool allDifferent) {
    std::string text = "Niveau atteint :\n7\nTes résultats :";
    char line[96];
    for (int i = 0; i < resultCount; ++i) {
        const int level = 1 + i % 16, points = (i * 7) % 60;
        if (allDifferent)
            std::snprintf(line, sizeof line, "\nNiveau %d - nombres %d à %d : %d points.", level, i, i + 14,
                          points);
        else
            std::snprintf(line, sizeof line, "\nNiveau %d - nombres %d à %d : %d points.", level, level * 6,
                          level * 6 + 14, points);
        text += line;
    }
    return text;
}

// Every pending event and idle task run, the window drawn, and the X server caught up.
void settled() {
    driver::pump();
    if (!driver::settleWindow()) std::fprintf(stderr, "tivolane-bench: the window did not settle\n");
}

void showPlayer(const std::string& name) {
    gtk_entry_set_text(GTK_ENTRY(Form1->ComboBox1->entry()), name.c_str());
    settled();
}

void writePlayers(bool allDifferent) {
    fs::create_directories(state::playersDir);
    driver::writeFile(driver::playerFile("Paul"), resultFile(allDifferent));
    driver::writeFile(driver::playerFile("Zoe"), driver::registeredFile(1));
}

void BM_ChoosePlayerOf20000Results(benchmark::State& state) {
    writePlayers(state.range(0) != 0);
    for (auto _ : state) {
        showPlayer("Paul");
        state.PauseTiming();
        if (Form1->ListBox1->Items()->Count() != resultCount + 3)
            state.SkipWithError("Paul's lines are missing");
        showPlayer("Zoe");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ChoosePlayerOf20000Results)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

// The save of a round's end: the file rewritten with one more line, then read back into the list.
void BM_SavePlayerOf20000Results(benchmark::State& state) {
    writePlayers(state.range(0) != 0);
    showPlayer("Paul");
    for (auto _ : state) {
        state::score = 12;
        state::resultSaved = 0;
        Form1->enregistrer("Paul", "Niveau 7 - nombres 42 à 56 : 12 points.");
        settled();
    }
    if (Form1->ListBox1->Items()->Count() < resultCount + 4)
        state.SkipWithError("the save was not read back");
    showPlayer("Zoe");
}
BENCHMARK(BM_SavePlayerOf20000Results)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

}  // namespace
