// Choosing a name from the player box's drop-down list runs the box's change handler once, even the name
// the box shows already; each typed letter runs it once; the program's own changes of the box never do.
#include <gdk/gdkkeysyms.h>

#include <functional>

#include "players_support.h"
#include "state.h"

namespace {
const std::vector<std::string> registeredLines = {"Ton niveau", "1", "Tes résultats :"};

// Counts the runs of the player box's change handler, which still runs as the form bound it.
class ChangeRuns {
public:
    ChangeRuns() : bound_(Form1->ComboBox1->OnChange) {
        Form1->ComboBox1->OnChange = [this](TObject* sender) {
            ++count;
            bound_(sender);
        };
    }
    ~ChangeRuns() { Form1->ComboBox1->OnChange = bound_; }
    ChangeRuns(const ChangeRuns&) = delete;
    ChangeRuns& operator=(const ChangeRuns&) = delete;
    int count = 0;

private:
    TNotifyEvent bound_;
};

// Types the text letter by letter at the end of the player box's entry, with real key presses.
void typeInPlayerBox(const std::string& text) {
    Form1->ComboBox1->SetFocus();
    gtk_editable_set_position(GTK_EDITABLE(Form1->ComboBox1->entry()), -1);
    for (char letter : text) pressKey(gdk_unicode_to_keyval(static_cast<unsigned char>(letter)));
}
}  // namespace

// How the pupil first chose Paul, before playing and coming back with "Changer de joueur".
struct FirstChoice {
    const char* label;
    std::function<void()> choosePaul;
};
void PrintTo(const FirstChoice& c, std::ostream* out) { *out << c.label; }

class ShownNameChoiceTest : public PlayersTest, public ::testing::WithParamInterface<FirstChoice> {};

TEST_P(ShownNameChoiceTest, ChoosingTheShownNameFromTheListLoadsIt) {
    startProgram();
    registerPlayer("Paul");
    GetParam().choosePaul();
    ASSERT_TRUE(Form1->BitBtn1->Enabled());
    clickJouer();
    activate(Form1->MenuItem1);  // no points: nothing saved, nothing reloaded
    ASSERT_TRUE(Form1->Entree->Visible());
    ASSERT_FALSE(Form1->BitBtn1->Enabled());
    ASSERT_EQ(Form1->ComboBox1->Text(), "Paul");

    ChangeRuns runs;
    chooseFromList("Paul");

    EXPECT_EQ(runs.count, 1);
    EXPECT_TRUE(Form1->BitBtn1->Enabled());
    EXPECT_EQ(resultLines(), registeredLines);
    EXPECT_EQ(state::playerName, "Paul");
    EXPECT_TRUE(boxes.empty());
}

INSTANTIATE_TEST_SUITE_P(PaulChosen, ShownNameChoiceTest,
                         ::testing::Values(FirstChoice{"FromTheList", [] { chooseFromList("Paul"); }},
                                           FirstChoice{"Typed", [] { choosePlayer("Paul"); }}),
                         [](const auto& info) { return std::string(info.param.label); });

// What is done to the box while it shows "Paul", loaded, and how many times the handler runs.
struct BoxChange {
    const char* label;
    std::function<void()> change;
    int runs;
    std::string playerAfter;
};
void PrintTo(const BoxChange& c, std::ostream* out) { *out << c.label; }

class BoxChangeTest : public PlayersTest, public ::testing::WithParamInterface<BoxChange> {};

TEST_P(BoxChangeTest, RunsTheChangeHandlerOncePerChangeOfThePupil) {
    writeRegisteredPlayer("Paul", 3);
    writeRegisteredPlayer("Zoe", 5);
    startProgram();
    choosePlayer("Paul");
    ASSERT_EQ(state::currentLevel, 3);

    ChangeRuns runs;
    GetParam().change();
    pump();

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
