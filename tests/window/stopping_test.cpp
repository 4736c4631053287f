// The three ways to stop: the menu's "Quitter" and the close control save the round's result once;
// "Quitter" on the end-of-round panel saves nothing. Once terminated, no handler runs.
#include <filesystem>
#include <functional>

#include "program_fixture.h"
#include "state.h"
#include "window_support.h"

namespace {
const std::string registered = "Ton niveau\n3\nTes résultats :\n";
const std::string savedWithEightPoints =
    "Niveau atteint :\n3\nTes résultats :\nNiveau 3 - nombres 3 à 27 : 8 points.";

struct SavePoint {
    const char* name;
    std::function<void()> stop;
};
void PrintTo(const SavePoint& point, std::ostream* out) { *out << point.name; }
const SavePoint menuQuit{"MenuQuit", [] { activate(Form1->MenuItem4); }};
const SavePoint closeRequest{"CloseRequest", [] { requestClose(); }};
}  // namespace

class SavePointStop : public ProgramTest, public ::testing::WithParamInterface<SavePoint> {};

TEST_P(SavePointStop, WritesTheRoundsResultOnceAndTerminates) {
    startProgram();
    playRoundWithPoints("Paul", 3, 8);
    ASSERT_EQ(readFile(playerFile("Paul")), registered);

    GetParam().stop();
    EXPECT_TRUE(Application->Terminated());
    EXPECT_EQ(readFile(playerFile("Paul")), savedWithEightPoints);
    EXPECT_TRUE(boxes.empty());

    // Nothing runs any more: neither a second stop, nor the About command, nor a registration.
    state::resultSaved = 0;
    requestClose();
    activate(Form1->MenuItem4);
    activate(Form1->MenuItem5);
    Form1->Entree->setVisible(true);
    gtk_entry_set_text(GTK_ENTRY(Form1->Edit2->widget()), "Zoe");
    click(Form1->Button5);
    runFor(600);
    EXPECT_EQ(readFile(playerFile("Paul")), savedWithEightPoints);
    EXPECT_FALSE(exists(playerFile("Zoe")));
    EXPECT_TRUE(boxes.empty());
}

TEST_P(SavePointStop, WritesNothingWithoutPointsOrPlayer) {
    startProgram();
    // Right after start-up: no player is chosen.
    GetParam().stop();
    EXPECT_TRUE(Application->Terminated());
    EXPECT_TRUE(std::filesystem::is_empty(state::playersDir));
}

TEST_P(SavePointStop, WritesNothingBeforeTheFirstPoint) {
    startProgram();
    playRoundWithPoints("Paul", 3, 0);
    GetParam().stop();
    EXPECT_TRUE(Application->Terminated());
    EXPECT_EQ(readFile(playerFile("Paul")), registered);
}

TEST_P(SavePointStop, FailedSaveKeepsTheProgramRunningAndTheNextStopTriesAgain) {
    startProgram();
    playRoundWithPoints("Paul", 3, 8);
    // The player file's place is taken by a directory: the new content cannot be put there.
    std::filesystem::remove(playerFile("Paul"));
    std::filesystem::create_directory(playerFile("Paul"));

    GetParam().stop();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].kind, testhooks::BoxKind::Error);
    EXPECT_NE(boxes[0].text.find("./Eleves/VOSKG1/Paul"), std::string::npos) << boxes[0].text;
    EXPECT_EQ(boxes[0].text.back(), '.');
    EXPECT_FALSE(Application->Terminated());
    EXPECT_TRUE(gtk_widget_get_visible(Form1->window()));
    EXPECT_EQ(state::resultSaved, 0);
    EXPECT_TRUE(std::filesystem::is_directory(playerFile("Paul")));

    std::filesystem::remove(playerFile("Paul"));
    GetParam().stop();
    EXPECT_TRUE(Application->Terminated());
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(readFile(playerFile("Paul")), savedWithEightPoints);
}

INSTANTIATE_TEST_SUITE_P(Stops, SavePointStop, ::testing::Values(menuQuit, closeRequest),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProgramTest, QuitOnTheEndOfRoundPanelSavesNothing) {
    startProgram();
    playRoundWithPoints("Paul", 3, 8);
    Form1->Fini->setVisible(true);
    click(Form1->BitBtn4);
    EXPECT_TRUE(Application->Terminated());
    // A close request that follows runs no handler either.
    requestClose();
    runFor(100);
    EXPECT_EQ(readFile(playerFile("Paul")), registered);
    EXPECT_TRUE(boxes.empty());
}
