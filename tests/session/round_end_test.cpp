// The round clock: ticks 1 to 99 only draw the gauge; the 100th ends the round, and the panel and the
// save come only once the pupil has closed the message; the level rule at the end of a round.
#include <glib.h>

#include <functional>

#include "session_steps.h"
#include "state.h"

namespace {
// Once `ready` holds (a message box is open and seen): runs `note`, then closes the box with OK.
struct WhenBoxOpens {
    // `ready` is polled until it holds. `opened` records that `note` ran, so the test can tell the
    // box was seen at all.
    std::function<bool()> ready;
    std::function<void()> note;
    bool opened = false;
};

// A GLib timeout callback. Returning TRUE keeps polling every 20 ms while no box is open;
// returning FALSE removes the timeout once the box was noted and answered, so `note` runs once.
gboolean noteThenAnswer(gpointer data) {
    auto* when = static_cast<WhenBoxOpens*>(data);
    if (!when->ready()) return TRUE;
    when->opened = true;
    when->note();
    driver::answerOpenBox(true);
    return FALSE;
}
}  // namespace

TEST_F(SessionTest, HundredthTickEndsTheRoundAndSavesOnlyOnceTheMessageIsClosed) {
    startRound("Paul", 3);
    scoreUpTo(12);
    while (state::elapsedTicks < 99) Form1->Timer2Timer(Form1->Timer2);

    // Ninety-nine handler calls leave the round running: the clock is on, the answer controls are
    // enabled, no box is shown and the file is still as registered.
    EXPECT_EQ(state::elapsedTicks, 99);
    EXPECT_TRUE(Form1->Timer2->Running());
    EXPECT_TRUE(Form1->Edit1->Enabled());
    EXPECT_TRUE(Form1->BitBtn5->Enabled());
    EXPECT_FALSE(Form1->Fini->Visible());
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(readFile(playerFile("Paul")), registeredFile(3));

    // These start true so that, if `note` never runs, the EXPECT_FALSE checks below fail instead
    // of passing on their starting values.
    bool finiShown = true, clockRunning = true, answerEnabled = true, checkEnabled = true;
    std::string fileWhileOpen;
    WhenBoxOpens whenOpen;
    // Both conditions are needed, so the state is noted only once the driver has the box open and
    // the recorder has recorded it.
    whenOpen.ready = [&] { return driver::openBoxCount() > 0 && !boxes.empty(); };
    whenOpen.note = [&] {
        finiShown = Form1->Fini->Visible();
        clockRunning = Form1->Timer2->Running();
        answerEnabled = Form1->Edit1->Enabled();
        checkEnabled = Form1->BitBtn5->Enabled();
        fileWhileOpen = readFile(playerFile("Paul"));
    };
    // With no preset answer, the box is closed only by noteThenAnswer, and the ASSERT on `opened`
    // checks that this happened.
    boxAnswer = std::nullopt;
    // The timeout goes in before the 100th tick: the handler returns only once the box is closed,
    // so the box must be noted and answered from within that call.
    g_timeout_add(20, noteThenAnswer, &whenOpen);
    Form1->Timer2Timer(Form1->Timer2);

    // While the message is open, the clock and the answer controls are already off, but the
    // end-of-round panel and the save wait for the box to close.
    ASSERT_TRUE(whenOpen.opened);
    EXPECT_FALSE(clockRunning);
    EXPECT_FALSE(answerEnabled);
    EXPECT_FALSE(checkEnabled);
    EXPECT_FALSE(finiShown);
    EXPECT_EQ(fileWhileOpen, registeredFile(3));

    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].kind, driver::BoxKind::Message);
    EXPECT_EQ(boxes[0].text, "Bravo ! C'est fini pour cette fois.");
    EXPECT_EQ(state::elapsedTicks, 100);
    EXPECT_TRUE(Form1->Fini->Visible());
    EXPECT_FALSE(Form1->Timer2->Running());
    // With 12 points, below 20, level 3 is kept. The result line names level 3's numbers, 3 to 27.
    EXPECT_EQ(readFile(playerFile("Paul")),
              "Niveau atteint :\n3\nTes résultats :\nNiveau 3 - nombres 3 à 27 : 12 points.");
    EXPECT_EQ(Form1->ListBox1->Items()->Count(), 4);
}

// One round ended by the clock: the level it is played at, the points scored, the level expected
// after the level rule, and the line the save should add.
struct LevelRuleCase {
    const char* name;
    int level;
    int points;
    int levelAfter;
    const char* resultLine;  // empty when nothing is saved
};
inline void PrintTo(const LevelRuleCase& c, std::ostream* out) { *out << c.name; }

class LevelRuleTest : public SessionTest, public ::testing::WithParamInterface<LevelRuleCase> {};

TEST_P(LevelRuleTest, EndOfRoundAppliesTheLevelRuleAndSaves) {
    const LevelRuleCase& c = GetParam();
    startRound("Paul", c.level);
    scoreUpTo(c.points);
    runClockOut();

    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Bravo ! C'est fini pour cette fois.");
    EXPECT_TRUE(Form1->Fini->Visible());
    EXPECT_FALSE(Form1->Timer2->Running());
    EXPECT_FALSE(Form1->Edit1->Enabled());
    EXPECT_FALSE(Form1->BitBtn5->Enabled());
    EXPECT_EQ(state::currentLevel, c.levelAfter);
    // The flag is 1 even with no points, a case where the file stays exactly as registered.
    EXPECT_EQ(state::resultSaved, 1);
    // An empty result line selects the registered file unchanged.
    const std::string expected = *c.resultLine == '\0' ? registeredFile(c.level)
                                                       : "Niveau atteint :\n" + std::to_string(c.levelAfter) +
                                                             "\nTes résultats :\n" + c.resultLine;
    EXPECT_EQ(readFile(playerFile("Paul")), expected);
}

// At the end of a round, 20 points are enough to raise the level (3 to 4) and 19 keep it. Level 16
// saves its numbers as 1 to 107 and rises to 17.
INSTANTIATE_TEST_SUITE_P(Scores, LevelRuleTest,
                         ::testing::Values(LevelRuleCase{"NineteenKeepTheLevel", 3, 19, 3,
                                                         "Niveau 3 - nombres 3 à 27 : 19 points."},
                                           LevelRuleCase{"TwentyRaiseIt", 3, 20, 4,
                                                         "Niveau 3 - nombres 3 à 27 : 20 points."},
                                           LevelRuleCase{"NoneSaveNothing", 3, 0, 3, ""},
                                           LevelRuleCase{"SixteenRisesToSeventeen", 16, 20, 17,
                                                         "Niveau 16 - nombres 1 à 107 : 20 points."}),
                         [](const auto& info) { return std::string(info.param.name); });

// Level 17 reached at the end of a round is set back to 16 by "Continuer": scale 0 to 20 and a
// caption naming 16. The next round's line is saved as level 16, under a header of 16.
TEST_F(SessionTest, LevelSeventeenIsPlayedAsSixteenAndSavedSo) {
    startRound("Paul", 16);
    scoreUpTo(20);
    runClockOut();
    ASSERT_EQ(state::currentLevel, 17);

    click(Form1->BitBtn2);  // "Continuer"
    EXPECT_FALSE(Form1->Fini->Visible());
    EXPECT_EQ(state::currentLevel, 16);
    EXPECT_EQ(state::firstScale, 0);
    EXPECT_EQ(state::scaleLimit, 20);
    EXPECT_EQ(Form1->Caption(),
              " Identifier un nombre sur une graduation. Tu es Paul et tu joues au niveau 16.");

    click(Form1->commence);
    scoreUpTo(2);
    activate(Form1->MenuItem4);  // "Quitter"
    EXPECT_EQ(readFile(playerFile("Paul")),
              "Niveau atteint :\n16\nTes résultats :\nNiveau 16 - nombres 1 à 107 : 20 points.\n"
              "Niveau 16 - nombres 1 à 107 : 2 points.");
}
