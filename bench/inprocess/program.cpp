// Starts the real program in-process, as the main block does, for the benchmarks.
#include "program.h"

#include <gtk/gtk.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Unit1.h"
#include "components/dialogs.h"
#include "state.h"

namespace benchprogram {

namespace {
void enterFreshDirectory() {
    std::string pattern = std::filesystem::temp_directory_path().string() + "/tivolane-bench-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (!mkdtemp(name.data()) || chdir(name.data()) != 0) {
        std::perror("tivolane-bench: temporary directory");
        std::exit(1);
    }
    static const std::string directory = name.data();
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(directory, ignored);
    });
}
}  // namespace

void pump() {
    while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
}

void runFor(int ms) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < deadline) {
        if (gtk_events_pending()) gtk_main_iteration_do(FALSE);
        else g_usleep(1000);
    }
}

void start() {
    enterFreshDirectory();
    // A box left open would stop the benchmark: every box is answered OK and reported.
    testhooks::setBoxObserver([](testhooks::BoxKind, const std::string& text) -> std::optional<bool> {
        std::fprintf(stderr, "tivolane-bench: message box: %s\n", text.c_str());
        return true;
    });
    RegisterMainIcon();
    Application->Initialize();
    Application->CreateForm(Form1);
    Form1->Show();
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!gtk_widget_get_mapped(Form1->clientFixed())) {
        if (std::chrono::steady_clock::now() > deadline) {
            std::fprintf(stderr, "tivolane-bench: the window was not shown\n");
            std::exit(1);
        }
        if (gtk_events_pending()) gtk_main_iteration_do(FALSE);
        else g_usleep(1000);
    }
    runFor(200);
}

void startRound(int level) {
    state::currentLevel = level;
    Form1->jouer();
    Form1->commenceClick(Form1->commence);
    Form1->Timer2->setEnabled(false);
    runFor(100);
}

}  // namespace benchprogram
