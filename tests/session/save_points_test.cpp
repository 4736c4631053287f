// Every way out of a round as a save point: "Quitter" in the menu, closing the window, "Quitter" on the
// end-of-round panel, "Changer de joueur", the two level commands and the end of the round, each taken
// with points, with exactly twenty, with none, with a save that fails, after the round was saved, and
// with no player chosen. A way saves the round once or not at all, a failed save keeps the program and
// the round for the next save point, and once the program has ended nothing runs any more.
#include <filesystem>
#include <map>
#include <utility>

#include "session_steps.h"
#include "state.h"

namespace fs = std::filesystem;

namespace {
// Each list names its cases once: the enum and the names the test report prints come from it.
// clang-format off
#define WAYS(X) X(MenuQuitter) X(CloseWindow) X(PanelQuitter) X(ChangerDeJoueur) X(NiveauSuivant) \
    X(NiveauPrecedent) X(RoundEnd)
// clang-format on
#define CASES(X) X(TwentyThreePoints) X(TwentyPoints) X(NoPoints) X(FailingSave) X(AlreadySaved) X(NoPlayer)
#define AS_ENUMERATOR(name) name,
#define AS_NAME(name) #name,
enum class Way { WAYS(AS_ENUMERATOR) };
enum class Case { CASES(AS_ENUMERATOR) };
const char* const wayNames[] = {WAYS(AS_NAME)};
const char* const caseNames[] = {CASES(AS_NAME)};
const char* nameOf(Way way) { return wayNames[static_cast<int>(way)]; }
const char* nameOf(Case c) { return caseNames[static_cast<int>(c)]; }

const char* const bravo = "Bravo ! C'est fini pour cette fois.";
const char* const enterFirst = "Il faut d'abord choisir un joueur\net entrer dans le jeu.";

// Paul's round is played at level 5 (numbers 13 to 37); in the NoPlayer case nobody is chosen.
struct Row {
    Way way;
    Case kase;
    int levelAfter;       // the level once the way is taken
    bool writes;          // the way writes the round's result line
    bool ends;            // the program has ended
    const char* message;  // the message box the way shows first, or none
};
void PrintTo(const Row& row, std::ostream* out) { *out << nameOf(row.way) << " with " << nameOf(row.kase); }

// Each way in turn: with 23 points, 20, none, a save that fails, after the round was saved at its end
// (23 points, raised to level 6), and with no player.
const Row rows[] = {
    {Way::MenuQuitter, Case::TwentyThreePoints, 5, true, true, nullptr},
    {Way::MenuQuitter, Case::TwentyPoints, 5, true, true, nullptr},
    {Way::MenuQuitter, Case::NoPoints, 5, false, true, nullptr},
    {Way::MenuQuitter, Case::FailingSave, 5, false, false, nullptr},
    {Way::MenuQuitter, Case::AlreadySaved, 6, false, true, nullptr},
    {Way::MenuQuitter, Case::NoPlayer, 1, false, true, nullptr},

    {Way::CloseWindow, Case::TwentyThreePoints, 5, true, true, nullptr},
    {Way::CloseWindow, Case::TwentyPoints, 5, true, true, nullptr},
    {Way::CloseWindow, Case::NoPoints, 5, false, true, nullptr},
    {Way::CloseWindow, Case::FailingSave, 5, false, false, nullptr},
    {Way::CloseWindow, Case::AlreadySaved, 6, false, true, nullptr},
    {Way::CloseWindow, Case::NoPlayer, 1, false, true, nullptr},

    // The panel shows with a round under way after a round that ended: it saves nothing, ever.
    {Way::PanelQuitter, Case::TwentyThreePoints, 5, false, true, nullptr},
    {Way::PanelQuitter, Case::TwentyPoints, 5, false, true, nullptr},
    {Way::PanelQuitter, Case::NoPoints, 5, false, true, nullptr},
    {Way::PanelQuitter, Case::FailingSave, 5, false, true, nullptr},
    {Way::PanelQuitter, Case::AlreadySaved, 6, false, true, nullptr},

    // More than 20 points raise the level, once a round.
    {Way::ChangerDeJoueur, Case::TwentyThreePoints, 6, true, false, nullptr},
    {Way::ChangerDeJoueur, Case::TwentyPoints, 5, true, false, nullptr},
    {Way::ChangerDeJoueur, Case::NoPoints, 5, false, false, nullptr},
    {Way::ChangerDeJoueur, Case::FailingSave, 6, false, false, nullptr},
    {Way::ChangerDeJoueur, Case::AlreadySaved, 6, false, false, nullptr},
    {Way::ChangerDeJoueur, Case::NoPlayer, 1, false, false, nullptr},

    {Way::NiveauSuivant, Case::TwentyThreePoints, 6, true, false, nullptr},
    {Way::NiveauSuivant, Case::TwentyPoints, 6, true, false, nullptr},
    {Way::NiveauSuivant, Case::NoPoints, 6, false, false, nullptr},
    {Way::NiveauSuivant, Case::FailingSave, 5, false, false, nullptr},
    {Way::NiveauSuivant, Case::AlreadySaved, 7, false, false, nullptr},
    {Way::NiveauSuivant, Case::NoPlayer, 1, false, false, enterFirst},

    {Way::NiveauPrecedent, Case::TwentyThreePoints, 4, true, false, nullptr},
    {Way::NiveauPrecedent, Case::TwentyPoints, 4, true, false, nullptr},
    {Way::NiveauPrecedent, Case::NoPoints, 4, false, false, nullptr},
    {Way::NiveauPrecedent, Case::FailingSave, 5, false, false, nullptr},
    {Way::NiveauPrecedent, Case::AlreadySaved, 5, false, false, nullptr},
    {Way::NiveauPrecedent, Case::NoPlayer, 1, false, false, enterFirst},

    // 20 points or more raise the level at the end of a round.
    {Way::RoundEnd, Case::TwentyThreePoints, 6, true, false, bravo},
    {Way::RoundEnd, Case::TwentyPoints, 6, true, false, bravo},
    {Way::RoundEnd, Case::NoPoints, 5, false, false, bravo},
    {Way::RoundEnd, Case::FailingSave, 6, false, false, bravo},
};

int pointsOf(Case c) {
    switch (c) {
        case Case::TwentyThreePoints:
        case Case::FailingSave:
        case Case::AlreadySaved:
            return 23;
        case Case::TwentyPoints:
            return 20;
        case Case::NoPoints:
        case Case::NoPlayer:
            return 0;
    }
    return 0;
}

// The result line of Paul's round at level 5, named after the level it is saved for.
std::string lineOfTheRound(int savedAsLevel, int points) {
    return "Niveau " + std::to_string(savedAsLevel) + " - nombres 13 à 37 : " + std::to_string(points) +
           " points.";
}

// Rows of the level table that the level commands set up here: the first and the last-but-one scale image.
const std::map<int, std::pair<int, int>> scaleRange = {{4, {2, 5}}, {5, {3, 6}}, {6, {4, 7}}, {7, {4, 8}}};

// The lines of a file's text, as the results list holds them.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    size_t begin = 0;
    for (size_t end; (end = text.find('\n', begin)) != std::string::npos; begin = end + 1)
        lines.push_back(text.substr(begin, end - begin));
    if (begin < text.size()) lines.push_back(text.substr(begin));
    return lines;
}
}  // namespace

class SavePointTest : public SessionTest, public ::testing::WithParamInterface<Row> {
protected:
    // Brings Paul's round to the case, with the way out within reach.
    void reachTheCase() {
        const Row& row = GetParam();
        if (row.kase == Case::NoPlayer) {
            writeRegisteredPlayer("Paul", 5);
            startProgram();
            return;
        }
        if (row.way == Way::PanelQuitter && row.kase != Case::AlreadySaved) {
            // A round with points ends and is saved; "Niveau précédent" sets up the next round at
            // level 5 and leaves the end-of-round panel shown.
            startRound("Paul", 6);
            scoreUpTo(7);
            runClockOut();
            activate(Form1->MenuItem6);
            click(Form1->commence);
            ASSERT_TRUE(Form1->Fini->Visible());
        } else {
            startRound("Paul", 5);
        }
        scoreUpTo(pointsOf(row.kase));
        if (row.kase == Case::AlreadySaved) runClockOut();
        // The save cannot put a file where a directory stands.
        if (row.kase == Case::FailingSave) {
            fs::remove(playerFile("Paul"));
            fs::create_directory(playerFile("Paul"));
        }
    }

    void take(Way way) {
        switch (way) {
            case Way::MenuQuitter:
                activate(Form1->MenuItem4);
                break;
            case Way::CloseWindow:
                requestClose();
                break;
            case Way::PanelQuitter:
                click(Form1->BitBtn4);
                break;
            case Way::ChangerDeJoueur:
                activate(Form1->MenuItem1);
                break;
            case Way::NiveauSuivant:
                activate(Form1->MenuItem7);
                break;
            case Way::NiveauPrecedent:
                activate(Form1->MenuItem6);
                break;
            case Way::RoundEnd:
                runClockOut();
                break;
        }
    }

    // The last box is the failed save's error, naming the file; the round is not saved, and the save
    // left nothing behind.
    void expectTheSaveFailed() {
        ASSERT_FALSE(boxes.empty());
        EXPECT_EQ(boxes.back().kind, driver::BoxKind::Error);
        EXPECT_NE(boxes.back().text.find("./Eleves/VOSKG1/Paul"), std::string::npos) << boxes.back().text;
        EXPECT_EQ(boxes.back().text.back(), '.');
        EXPECT_EQ(state::resultSaved, 0);
        EXPECT_TRUE(fs::is_directory(playerFile("Paul")));
        EXPECT_EQ(fileTree(state::playersDir).size(), 1u) << "the failed save left a file behind";
    }

    // What the way leaves in the window, when it has not ended the program.
    void expectWhatTheWayShows() {
        const Row& row = GetParam();
        const bool failed = row.kase == Case::FailingSave;
        const bool played = row.kase != Case::NoPlayer;
        switch (row.way) {
            case Way::MenuQuitter:
            case Way::CloseWindow:
                EXPECT_TRUE(gtk_widget_get_visible(Form1->window()));
                break;
            case Way::PanelQuitter:
                break;
            case Way::ChangerDeJoueur:
                EXPECT_FALSE(Form1->Timer2->Running());
                EXPECT_FALSE(Form1->Edit1->Enabled());
                EXPECT_FALSE(Form1->BitBtn5->Enabled());
                EXPECT_FALSE(Form1->commence->Visible());
                EXPECT_EQ(Form1->Entree->Visible(), !failed);
                EXPECT_EQ(state::score, pointsOf(row.kase));
                if (played && !failed) {
                    // "Jouer" comes back with the reload after a save.
                    EXPECT_EQ(Form1->BitBtn1->Enabled(), row.writes || row.kase == Case::AlreadySaved);
                    EXPECT_EQ(Form1->Fini->Visible(), row.kase == Case::AlreadySaved);
                }
                break;
            case Way::NiveauSuivant:
            case Way::NiveauPrecedent:
                if (!played) {
                    EXPECT_TRUE(Form1->Entree->Visible());
                    EXPECT_FALSE(Form1->commence->Visible());
                    EXPECT_FALSE(Form1->Timer2->Running());
                } else if (failed) {
                    // The command stopped at the save: the round goes on, no round is set up.
                    EXPECT_FALSE(Form1->Edit1->Enabled());
                    EXPECT_FALSE(Form1->BitBtn5->Enabled());
                    EXPECT_TRUE(Form1->Timer2->Running());
                    EXPECT_FALSE(Form1->commence->Visible());
                    EXPECT_EQ(state::score, 23);
                    EXPECT_EQ(state::firstScale, 3);
                } else {
                    expectARoundSetUpAt(row.levelAfter);
                }
                break;
            case Way::RoundEnd:
                EXPECT_TRUE(Form1->Fini->Visible());
                EXPECT_FALSE(Form1->Timer2->Running());
                EXPECT_FALSE(Form1->Edit1->Enabled());
                EXPECT_FALSE(Form1->BitBtn5->Enabled());
                EXPECT_EQ(state::resultSaved, failed ? 0 : 1);
                break;
        }
    }

    void expectARoundSetUpAt(int level) {
        ASSERT_EQ(scaleRange.count(level), 1u);
        EXPECT_EQ(state::firstScale, scaleRange.at(level).first);
        EXPECT_EQ(state::scaleLimit, scaleRange.at(level).second);
        EXPECT_EQ(state::score, 0);
        EXPECT_EQ(state::elapsedTicks, 0);
        EXPECT_EQ(state::resultSaved, 0);
        EXPECT_FALSE(Form1->Timer2->Running());
        EXPECT_TRUE(Form1->commence->Visible());
        EXPECT_FALSE(Form1->Entree->Visible());
        // The end-of-round panel stays shown when the command came after the end of a round.
        EXPECT_EQ(Form1->Fini->Visible(), GetParam().kase == Case::AlreadySaved);
        EXPECT_TRUE(Form1->Edit1->Enabled());
        EXPECT_FALSE(Form1->BitBtn5->Enabled());
        EXPECT_EQ(Form1->Caption(), windowCaption("Paul", level));
    }

    // Once the program has ended, no handler runs: neither a stop that would save (the round counts as
    // unsaved again), nor the About command, nor a registration.
    void expectNothingRunsAnyMore() {
        const auto tree = fileTree("./Eleves");
        const size_t seen = boxes.size();
        state::resultSaved = 0;
        requestClose();
        activate(Form1->MenuItem4);
        activate(Form1->MenuItem5);
        Form1->Entree->setVisible(true);
        gtk_entry_set_text(GTK_ENTRY(Form1->Edit2->widget()), "Zoe");
        click(Form1->Button5);
        settleWindow();
        EXPECT_TRUE(Application->Terminated());
        EXPECT_EQ(fileTree("./Eleves"), tree);
        EXPECT_FALSE(exists(playerFile("Zoe")));
        EXPECT_EQ(boxes.size(), seen);
    }

    // The next save point writes the round once the cause is gone: for "Quitter" and the close control
    // after the other has failed too; for a level command, the same command again, which moves the level
    // once; for the others, the program's end.
    void expectTheNextSavePointWrites() {
        const Row& row = GetParam();
        if (row.way == Way::NiveauSuivant || row.way == Way::NiveauPrecedent) {
            fs::remove(playerFile("Paul"));
            writeRegisteredPlayer("Paul", 5);
            const size_t seen = boxes.size();
            take(row.way);
            const int moved = row.way == Way::NiveauSuivant ? 6 : 4;
            EXPECT_EQ(boxes.size(), seen);
            EXPECT_EQ(state::currentLevel, moved);
            EXPECT_EQ(readFile(playerFile("Paul")), savedFileText(moved, {lineOfTheRound(5, 23)}));
            expectARoundSetUpAt(moved);
            return;
        }
        Way retry = Way::MenuQuitter;
        if (row.way == Way::MenuQuitter || row.way == Way::CloseWindow) {
            take(row.way == Way::MenuQuitter ? Way::CloseWindow : Way::MenuQuitter);
            ASSERT_EQ(boxes.size(), 2u);
            expectTheSaveFailed();
            EXPECT_FALSE(Application->Terminated());
            EXPECT_TRUE(gtk_widget_get_visible(Form1->window()));
            // No file at all: the save makes it anew.
            fs::remove(playerFile("Paul"));
            retry = row.way;
        } else {
            fs::remove(playerFile("Paul"));
            writeRegisteredPlayer("Paul", 5);
            if (row.way == Way::ChangerDeJoueur) retry = Way::CloseWindow;
        }
        const size_t seen = boxes.size();
        take(retry);
        EXPECT_TRUE(Application->Terminated());
        EXPECT_EQ(boxes.size(), seen);
        EXPECT_EQ(readFile(playerFile("Paul")),
                  savedFileText(row.levelAfter, {lineOfTheRound(row.levelAfter, 23)}));
    }

    // A second save point, with nothing scored since the first, writes nothing more: the same command
    // again where there is one, then "Quitter".
    void expectTheNextSavePointsWriteNothing() {
        const Row& row = GetParam();
        const auto tree = fileTree("./Eleves");
        if (row.way == Way::ChangerDeJoueur) {
            take(row.way);
            EXPECT_TRUE(Form1->Entree->Visible());
        } else if (row.way == Way::NiveauSuivant || row.way == Way::NiveauPrecedent) {
            take(row.way);
            if (row.kase != Case::NoPlayer) {
                EXPECT_EQ(state::currentLevel, row.levelAfter + (row.way == Way::NiveauSuivant ? 1 : -1));
                EXPECT_TRUE(Form1->commence->Visible());
            }
        }
        EXPECT_EQ(fileTree("./Eleves"), tree);
        take(Way::MenuQuitter);
        EXPECT_TRUE(Application->Terminated());
        EXPECT_EQ(fileTree("./Eleves"), tree);
        for (const SeenBox& box : boxes) EXPECT_EQ(box.kind, driver::BoxKind::Message) << box.text;
    }
};

TEST_P(SavePointTest, SavesTheRoundOnceOrNotAtAll) {
    const Row& row = GetParam();
    ASSERT_NO_FATAL_FAILURE(reachTheCase());
    const auto before = fileTree("./Eleves");
    const size_t seen = boxes.size();

    take(row.way);

    EXPECT_EQ(Application->Terminated(), row.ends);
    EXPECT_EQ(state::currentLevel, row.levelAfter);
    const bool failed = row.kase == Case::FailingSave && row.way != Way::PanelQuitter;
    ASSERT_EQ(boxes.size(), seen + (row.message ? 1 : 0) + (failed ? 1 : 0));
    if (row.message) {
        EXPECT_EQ(boxes[seen].text, row.message);
    }
    if (failed) {
        expectTheSaveFailed();
    } else {
        for (size_t i = seen; i < boxes.size(); ++i) EXPECT_EQ(boxes[i].kind, driver::BoxKind::Message);
        if (row.writes) {
            const std::string line = lineOfTheRound(5, pointsOf(row.kase));
            EXPECT_EQ(readFile(playerFile("Paul")), savedFileText(row.levelAfter, {line}));
        } else {
            EXPECT_EQ(fileTree("./Eleves"), before);
        }
        // The results list shows the player's file as it now is.
        if (row.kase != Case::NoPlayer && row.kase != Case::FailingSave) {
            EXPECT_EQ(resultLines(), linesOf(readFile(playerFile("Paul"))));
        }
    }
    if (row.ends) {
        expectNothingRunsAnyMore();
        return;
    }
    expectWhatTheWayShows();
    if (failed) expectTheNextSavePointWrites();
    else expectTheNextSavePointsWriteNothing();
}

INSTANTIATE_TEST_SUITE_P(WaysOut, SavePointTest, ::testing::ValuesIn(rows), [](const auto& info) {
    return std::string(nameOf(info.param.way)) + "_" + nameOf(info.param.kase);
});
