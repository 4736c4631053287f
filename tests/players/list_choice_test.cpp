// Choosing a name from the player box's drop-down list runs the box's change handler once, even the name
// the box shows already; each typed letter runs it once; the program's own changes of the box never do.
#include <gdk/gdkkeysyms.h>

#include <algorithm>
#include <functional>

#include "players_support.h"
#include "state.h"

namespace {
// These are the exact lines resultLines() must return once the shown name has been chosen again
// from the list.
const std::vector<std::string> registeredLines = {"Ton niveau", "1", "Tes résultats :"};

// Counts the runs of the player box's change handler, which still runs as the form bound it.
class ChangeRuns {
public:
    // The constructor keeps the handler that is bound at construction and installs a wrapper that
    // counts and then forwards to it. The program therefore behaves as before while its runs are
    // counted.
    ChangeRuns() : bound_(Form1->ComboBox1->OnChange) {
        Form1->ComboBox1->OnChange = [this](TObject* sender) {
            ++count;
            bound_(sender);
        };
    }
    // The destructor puts the kept handler back, so counting ends with the object's scope and the
    // next test starts with the handler the form bound.
    ~ChangeRuns() { Form1->ComboBox1->OnChange = bound_; }
    // The object is not copyable because the installed wrapper captures this object. A copy's
    // destructor would restore the handler a second time.
    ChangeRuns(const ChangeRuns&) = delete;
    ChangeRuns& operator=(const ChangeRuns&) = delete;
    int count = 0;

private:
    // This is the handler that was in place when the object was built, and each counted run
    // forwards to it.
    TNotifyEvent bound_;
};

// Types the text letter by letter at the end of the player box's entry, with real key presses.
void typeInPlayerBox(const std::string& text) {
    // Focus comes first so the key presses reach the box. Position -1 then puts the cursor after
    // the last character, so the letters are appended to the text already shown.
    Form1->ComboBox1->SetFocus();
    gtk_editable_set_position(GTK_EDITABLE(Form1->ComboBox1->entry()), -1);
    // The cast to unsigned char keeps bytes above 127 from becoming negative code points. Each
    // character gives exactly one key press.
    for (char letter : text) pressKey(gdk_unicode_to_keyval(static_cast<unsigned char>(letter)));
}
}  // namespace

// How the pupil first chose Paul, before playing and coming back with "Changer de joueur".
struct FirstChoice {
    // The label names the test instance and is what PrintTo prints.
    const char* label;
    std::function<void()> choosePaul;
};
// With this overload, gtest prints the label instead of the struct's raw bytes when it reports a
// parameter.
void PrintTo(const FirstChoice& c, std::ostream* out) { *out << c.label; }

class ShownNameChoiceTest : public PlayersTest, public ::testing::WithParamInterface<FirstChoice> {};

TEST_P(ShownNameChoiceTest, ChoosingTheShownNameFromTheListLoadsIt) {
    startProgram();
    registerPlayer("Paul");
    GetParam().choosePaul();
    // Either way of choosing must have enabled BitBtn1 before the play click.
    ASSERT_TRUE(Form1->BitBtn1->Enabled());
    clickJouer();
    activate(Form1->MenuItem1);  // no points: nothing saved, nothing reloaded
    ASSERT_TRUE(Form1->Entree->Visible());
    // After MenuItem1 the box still shows the name, but BitBtn1 is disabled. This is the state
    // that choosing from the list has to undo.
    ASSERT_FALSE(Form1->BitBtn1->Enabled());
    ASSERT_EQ(Form1->ComboBox1->Text(), "Paul");

    // Counting starts only here, so handler runs during setup are not counted. Choosing the name
    // the box already shows must still give exactly one run and load the player again.
    ChangeRuns runs;
    chooseFromList("Paul");

    EXPECT_EQ(runs.count, 1);
    EXPECT_TRUE(Form1->BitBtn1->Enabled());
    EXPECT_EQ(resultLines(), registeredLines);
    EXPECT_EQ(state::playerName, "Paul");
    EXPECT_TRUE(boxes.empty());
}

// The same test runs twice, with the first choice made from the list or by typing. The last lambda
// turns each label into the instance name.
INSTANTIATE_TEST_SUITE_P(PaulChosen, ShownNameChoiceTest,
                         ::testing::Values(FirstChoice{"FromTheList", [] { chooseFromList("Paul"); }},
                                           FirstChoice{"Typed", [] { choosePlayer("Paul"); }}),
                         [](const auto& info) { return std::string(info.param.label); });

// What is done to the box while it shows "Paul", loaded, and how many times the handler runs.
struct BoxChange {
    const char* label;
    std::function<void()> change;
    // This is the number of handler runs expected from change alone.
    int runs;
    // This is the value state::playerName must hold after the change.
    std::string playerAfter;
};
void PrintTo(const BoxChange& c, std::ostream* out) { *out << c.label; }

class BoxChangeTest : public PlayersTest, public ::testing::WithParamInterface<BoxChange> {};

TEST_P(BoxChangeTest, RunsTheChangeHandlerOncePerChangeOfThePupil) {
    writeRegisteredPlayer("Paul", 3);
    writeRegisteredPlayer("Zoe", 5);
    startProgram();
    choosePlayer("Paul");
    // The level proves the first player was really loaded before counting starts, so any later
    // change of name is a real change.
    ASSERT_EQ(state::currentLevel, 3);

    ChangeRuns runs;
    GetParam().change();
    pump();

    // The count is read only after pump() returns, so runs from anything pump() delivers are
    // included.
    EXPECT_EQ(runs.count, GetParam().runs);
    EXPECT_EQ(state::playerName, GetParam().playerAfter);
    EXPECT_TRUE(boxes.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Changes, BoxChangeTest,
    ::testing::Values(BoxChange{"AnotherNameFromTheList", [] { chooseFromList("Zoe"); }, 1, "Zoe"},
                      BoxChange{"TheSameNameTwiceFromTheList",
                                [] {
                                    chooseFromList("Zoe");
                                    chooseFromList("Zoe");
                                },
                                2, "Zoe"},
                      BoxChange{"EachTypedLetter", [] { typeInPlayerBox("xyz"); }, 3, "Paulxyz"},
                      BoxChange{"TheProgramsOwnChanges",
                                [] {
                                    // Setting the text, clearing and refilling the items, and
                                    // switching sorting on and off are all made by code, so
                                    // together they must give 0 runs and leave the loaded player
                                    // unchanged.
                                    TComboBox* box = Form1->ComboBox1;
                                    box->setText("Qui joue ?");
                                    box->Items()->Clear();
                                    box->Items()->Add("Zoe");
                                    box->Items()->Add("Paul");
                                    box->setSorted(true);
                                    box->setSorted(false);
                                },
                                0, "Paul"},
                      BoxChange{"ARegistration", [] { registerPlayer("Marc"); }, 0, "Paul"}),
    [](const auto& info) { return std::string(info.param.label); });

namespace {
void key(unsigned keyval) { pressKey(keyval); }

// How the box came to show a name before the keys.
enum class Shown { Nothing, ChosenFromList, Typed };

struct KeyRoad {
    const char* label;
    Shown shown;
    std::string name;  // the name shown, unless nothing is
    std::function<void()> keys;
    std::string loaded;  // the player loaded at the end
    // This is the number of handler runs the keys must cause; it is zero when a step goes nowhere.
    int loads;
};
void PrintTo(const KeyRoad& c, std::ostream* out) { *out << c.label; }

// The list opens on the shown name, selected.
void openOnBob() {
    // EXPECT rather than ASSERT lets the keys that follow still run when the selection is wrong,
    // so both faults show in one run.
    openListWithKeys();
    EXPECT_EQ(selectedListLine(), "Bob");
}
}  // namespace

class KeyRoadTest : public PlayersTest, public ::testing::WithParamInterface<KeyRoad> {};

// alice, Bob and Marc, at levels 2, 3 and 4: each load shows in the level.
TEST_P(KeyRoadTest, StepsFromTheShownNameAndLoadsOncePerChange) {
    // The players are written in an order other than the list's, and the assert below fixes the
    // list order that the arrow keys step through.
    writeRegisteredPlayer("Marc", 4);
    writeRegisteredPlayer("alice", 2);
    writeRegisteredPlayer("Bob", 3);
    startProgram();
    ASSERT_EQ(comboLines(), (std::vector<std::string>{"alice", "Bob", "Marc"}));
    const KeyRoad& road = GetParam();
    if (road.shown == Shown::ChosenFromList) chooseFromList(road.name);
    if (road.shown == Shown::Typed) choosePlayer(road.name);
    // Focus goes to the box in every case, including when it shows nothing, so the keys reach it.
    Form1->ComboBox1->SetFocus();

    ChangeRuns runs;
    road.keys();
    pump();

    EXPECT_EQ(runs.count, road.loads);
    EXPECT_EQ(Form1->ComboBox1->Text(), road.loaded);
    EXPECT_EQ(state::playerName, road.loaded);
    // The levels follow the list order returned by comboLines, and the loaded name's index picks
    // one; index 1 expects level 3. A name missing from the list makes find return end, so at
    // would be 3, which the assert stops.
    const int levels[] = {2, 3, 4};
    const auto lines = comboLines();
    const int at = static_cast<int>(std::find(lines.begin(), lines.end(), road.loaded) - lines.begin());
    ASSERT_LT(at, 3);
    EXPECT_EQ(state::currentLevel, levels[at]);
    EXPECT_TRUE(Form1->BitBtn1->Enabled());
    EXPECT_TRUE(boxes.empty());
}

// Up and Down step one line from the shown name and load it once. A step past either end of the
// list loads nothing, so UpOnTheFirst expects 0 and DownDownUp expects 2. With nothing shown, Down
// lands on the first line and Up on the last.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyRoadTest,
    ::testing::Values(KeyRoad{"Down", Shown::ChosenFromList, "Bob", [] { key(GDK_KEY_Down); }, "Marc", 1},
                      KeyRoad{"Up", Shown::ChosenFromList, "Bob", [] { key(GDK_KEY_Up); }, "alice", 1},
                      KeyRoad{"DownDownUp", Shown::ChosenFromList, "Bob",
                              [] {
                                  key(GDK_KEY_Down);
                                  key(GDK_KEY_Down);  // Marc is the last: nothing changes
                                  key(GDK_KEY_Up);
                              },
                              "Bob", 2},
                      KeyRoad{"UpOnTheFirst", Shown::ChosenFromList, "alice", [] { key(GDK_KEY_Up); },
                              "alice", 0},
                      KeyRoad{"AltDownReturn", Shown::ChosenFromList, "Bob",
                              [] {
                                  openOnBob();
                                  // Return on the opened list loads the selected line once, even
                                  // when it is the name already shown.
                                  key(GDK_KEY_Return);
                              },
                              "Bob", 1},
                      KeyRoad{"AltDownDownReturn", Shown::ChosenFromList, "Bob",
                              [] {
                                  openOnBob();
                                  key(GDK_KEY_Down);
                                  key(GDK_KEY_Return);
                              },
                              "Marc", 1},
                      KeyRoad{"AltDownEscapeDown", Shown::ChosenFromList, "Bob",
                              [] {
                                  openOnBob();
                                  // Escape closes the list without a load. Down then steps from
                                  // the shown name, for one run in all.
                                  key(GDK_KEY_Escape);
                                  key(GDK_KEY_Down);
                              },
                              "Marc", 1},
                      KeyRoad{"AltDownClickTheShownName", Shown::ChosenFromList, "Bob",
                              [] {
                                  openOnBob();
                                  // Clicking the line of the shown name still counts as one load.
                                  clickListLine("Bob");
                              },
                              "Bob", 1},
                      KeyRoad{"AltDownClickAnotherName", Shown::ChosenFromList, "Bob",
                              [] {
                                  openOnBob();
                                  clickListLine("alice");
                              },
                              "alice", 1},
                      KeyRoad{"TypedThenDown", Shown::Typed, "Bob", [] { key(GDK_KEY_Down); }, "Marc", 1},
                      KeyRoad{"TypedThenAltDownReturn", Shown::Typed, "Bob",
                              [] {
                                  openOnBob();
                                  key(GDK_KEY_Return);
                              },
                              "Bob", 1},
                      KeyRoad{"NothingShownDown", Shown::Nothing, "", [] { key(GDK_KEY_Down); }, "alice", 1},
                      KeyRoad{"NothingShownUp", Shown::Nothing, "", [] { key(GDK_KEY_Up); }, "Marc", 1}),
    [](const auto& info) { return std::string(info.param.label); });
