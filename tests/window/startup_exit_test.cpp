// A start-up that cannot go on ends the program at once with a clear message on standard error and a
// non-zero status: no X display to open, or a form description the window cannot be built from.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string_view>

#include "components/resources.h"
#include "program_fixture.h"

namespace {
struct FailedStart {
    const char* label;
    void (*breakIt)();  // in the child, before the main block runs
    const char* said;   // what standard error must say
};
void PrintTo(const FailedStart& f, std::ostream* out) { *out << f.label; }

class FailedStartTest : public ProgramTest, public ::testing::WithParamInterface<FailedStart> {};

// The main block in a child process, standard error in the file "stderr"; its wait status.
int runTheMainBlockBroken(void (*breakIt)()) {
    const pid_t child = fork();
    if (child == 0) {
        const int err = open("stderr", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(err, 2);
        breakIt();
        // As the program ends when main returns: the module's and the library's objects destroyed.
        std::exit(RunMainBlock());
    }
    int status = -1;
    waitpid(child, &status, 0);
    return status;
}
}  // namespace

TEST_P(FailedStartTest, EndsWithAClearMessageAndANonZeroStatus) {
    const int status = runTheMainBlockBroken(GetParam().breakIt);

    ASSERT_TRUE(WIFEXITED(status)) << "status " << status << ": " << readFile("stderr");
    EXPECT_NE(WEXITSTATUS(status), 0);
    EXPECT_NE(readFile("stderr").find(GetParam().said), std::string::npos) << readFile("stderr");
}

INSTANTIATE_TEST_SUITE_P(
    Causes, FailedStartTest,
    ::testing::Values(
        FailedStart{"NoDisplay", [] { unsetenv("DISPLAY"); },
                    "tivolane: impossible d'ouvrir l'écran X (la variable DISPLAY est-elle définie ?)"},
        FailedStart{"DisplayGone", [] { setenv("DISPLAY", ":65000", 1); },
                    "tivolane: impossible d'ouvrir l'écran X"},
        FailedStart{"MisspeltPropertyInTheFormDescription",
                    [] {
                        auto* form = const_cast<NamedResource*>(FindResource("TForm1"));
                        if (form) form->value = "object Form1: TForm1\n  Widht = 971\nend\n";
                    },
                    "tivolane: impossible de construire la fenêtre : form description of TForm1, line 2"}),
    [](const auto& info) { return std::string(info.param.label); });
