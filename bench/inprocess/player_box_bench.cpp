// The player box with many players: the start-up (the main window built from its form description,
// which fills the box from the players directory, until its first paint) and one registration (which
// fills it again), with 0, 1,000, 10,000 and 50,000 player files.
#include <benchmark/benchmark.h>
#include <gtk/gtk.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "Unit1.h"
#include "driver.h"
#include "program.h"
#include "state.h"

namespace {

namespace fs = std::filesystem;

// A working directory whose players directory holds `count` player files, entered while it lives.
class PlayersDirectory {
public:
    explicit PlayersDirectory(int64_t count) : directory_("tivolane-players") {
        if (!directory_.entered()) {
            std::perror("tivolane-bench: temporary directory");
            std::exit(1);
        }
        fs::create_directories(state::playersDir);
        for (int64_t i = 0; i < count; ++i) {
            // Names in mixed case, written in an order that is not the sorted one.
            const int64_t number = (i * 7919) % count;
            char player[32];
            std::snprintf(player, sizeof player, "%s %05lld", i % 2 ? "eleve" : "Eleve",
                          static_cast<long long>(number));
            driver::writeFile(state::playersDir + player, "Ton niveau\n1\nTes résultats :\n");
        }
    }

private:
    driver::WorkDir directory_;
};

// Lets the toolkit draw what is pending and waits until the X server has drawn it.
void drawn() {
    driver::pump();
    gdk_window_process_all_updates();
    gdk_display_sync(gdk_display_get_default());
}

// Builds a main window as the main block does and shows it, until its client area has been painted.
std::unique_ptr<TForm1> startForm() {
    auto form = std::make_unique<TForm1>(nullptr);
    Form1 = form.get();
    form->loadFromResource();
    bool painted = false;
    g_signal_connect_after(form->clientFixed(), "expose-event",
                           G_CALLBACK(+[](GtkWidget*, GdkEvent*, bool* flag) -> gboolean {
                               *flag = true;
                               return FALSE;
                           }),
                           &painted);
    form->Show();
    while (!painted) {
        if (gtk_events_pending()) gtk_main_iteration_do(FALSE);
        else g_usleep(200);
    }
    drawn();
    return form;
}

// The window of the other benchmarks comes back once a benchmark's own window is gone.
void closeForm(std::unique_ptr<TForm1>& form, TForm1* mainForm) {
    form.reset();
    Form1 = mainForm;
    driver::pump();
}

void BM_StartUpWithPlayers(benchmark::State& state) {
    TForm1* const mainForm = Form1;
    PlayersDirectory players(state.range(0));
    for (auto _ : state) {
        auto form = startForm();
        state.PauseTiming();
        if (form->ComboBox1->Items()->Count() != state.range(0))
            state.SkipWithError("the player box misses players");
        closeForm(form, mainForm);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartUpWithPlayers)
    ->Arg(0)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(50000)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

// "Inscrire" with a new name, until the window has drawn the player box filled again.
void BM_RegistrationWithPlayers(benchmark::State& state) {
    TForm1* const mainForm = Form1;
    PlayersDirectory players(state.range(0));
    auto form = startForm();
    const std::string name = "Nouvel élève";
    form->Edit2->setText(name);
    for (auto _ : state) {
        gtk_button_clicked(GTK_BUTTON(form->Button5->widget()));
        drawn();
        state.PauseTiming();
        if (form->ComboBox1->Items()->Count() != state.range(0) + 1)
            state.SkipWithError("the player was not listed");
        fs::remove(state::playersDir + name);
        state.ResumeTiming();
    }
    closeForm(form, mainForm);
}
BENCHMARK(BM_RegistrationWithPlayers)
    ->Arg(0)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(50000)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

}  // namespace
