// The error box: what a handler lets pass is shown with a full stop, OK goes on with the program,
// Cancel ends it at once. The box is driven as a pupil drives it: keys and the close control sent to
// its real window, its buttons read back as shown, its size as the toolkit laid it out.
#include <gdk/gdkkeysyms.h>
#include <sys/wait.h>

#include <algorithm>
#include <clocale>
#include <cstdlib>

#include "components/dialogs.h"
#include "components/dispatch.h"
#include "program_fixture.h"
#include "widget_tree.h"

namespace {
struct Shown {
    const char* name;
    const char* thrown;
    const char* shown;
};
void PrintTo(const Shown& s, std::ostream* out) { *out << '"' << s.thrown << '"'; }
}  // namespace

class ErrorBoxText : public ProgramTest, public ::testing::WithParamInterface<Shown> {};

TEST_P(ErrorBoxText, ShowsTheMessageEndingWithOneFullStopAndGoesOnAfterOk) {
    startProgram();
    dispatchEvent([] { throw Exception(GetParam().thrown); });
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].kind, driver::BoxKind::Error);
    EXPECT_EQ(boxes[0].text, GetParam().shown);
    EXPECT_EQ(driver::openBoxCount(), 0);
    EXPECT_FALSE(Application->Terminated());

    // Later events are handled as before: the About command opens its box.
    gtk_menu_item_activate(GTK_MENU_ITEM(Form1->MenuItem5->widget()));
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].kind, driver::BoxKind::Message);
    EXPECT_FALSE(Application->Terminated());
}

INSTANTIATE_TEST_SUITE_P(Messages, ErrorBoxText,
                         ::testing::Values(Shown{"WithoutFullStop", "boom", "boom."},
                                           Shown{"EndingWithFullStop", "déjà fini.", "déjà fini."},
                                           Shown{"EndingWithQuote", "\"abc\" is an invalid integer",
                                                 "\"abc\" is an invalid integer."}),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {
// What a test does to an open box, inside the box's own loop.
using BoxAction = std::function<void(GtkWidget* box)>;

struct Visit {
    BoxAction act;
    bool done = false;
    bool rescued = false;
};

gboolean actOnceShown(gpointer data) {
    auto* visit = static_cast<Visit*>(data);
    GtkWidget* box = driver::openBoxWidget();
    if (!box || !gtk_widget_get_mapped(box)) return TRUE;
    visit->done = true;
    visit->act(box);
    return FALSE;
}

// A road that does not close the box fails the test instead of hanging it: the box is cancelled.
gboolean cancelBoxLeftOpen(gpointer data) {
    static_cast<Visit*>(data)->rescued = true;
    driver::answerOpenBox(false);
    return FALSE;
}

void sendToBox(GtkWidget* box, GdkEvent* event) {
    event->any.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(box)));
    event->any.send_event = TRUE;
    gtk_main_do_event(event);
    gdk_event_free(event);
}

// The box's close control, as a window manager reports it.
void closeBox(GtkWidget* box) { sendToBox(box, gdk_event_new(GDK_DELETE)); }

// The box's buttons, left to right as they are laid out.
std::vector<GtkWidget*> buttonsOf(GtkWidget* box) {
    std::vector<GtkWidget*> buttons = childrenOf(gtk_dialog_get_action_area(GTK_DIALOG(box)));
    auto leftOf = [](GtkWidget* widget) {
        GtkAllocation a;
        gtk_widget_get_allocation(widget, &a);
        return a.x;
    };
    std::sort(buttons.begin(), buttons.end(),
              [&](GtkWidget* a, GtkWidget* b) { return leftOf(a) < leftOf(b); });
    return buttons;
}

GtkWidget* buttonShowing(GtkWidget* box, const std::string& text) {
    for (GtkWidget* button : buttonsOf(box))
        if (shownLabelText(button) == text) return button;
    return nullptr;
}

// The message: the first shown label of the box that is not on a button.
std::string messageOf(GtkWidget* widget) {
    if (GTK_IS_BUTTON(widget) || !gtk_widget_get_visible(widget)) return "";
    if (GTK_IS_LABEL(widget)) return gtk_label_get_text(GTK_LABEL(widget));
    for (GtkWidget* child : childrenOf(widget))
        if (std::string text = messageOf(child); !text.empty()) return text;
    return "";
}

const std::string ellipsis = "\u2026";
}  // namespace

class BoxTest : public ProgramTest {
protected:
    // Opens the box of that kind with `text`, runs `act` on it once it is on the screen, and returns
    // what the box answered (a message box answers true once closed).
    bool openBoxAnd(driver::BoxKind kind, const std::string& text, BoxAction act) {
        boxAnswer = std::nullopt;
        Visit visit{std::move(act)};
        const guint acting = g_timeout_add(10, actOnceShown, &visit);
        const guint rescue = g_timeout_add(5000, cancelBoxLeftOpen, &visit);
        bool answer = true;
        if (kind == driver::BoxKind::Error) answer = ShowErrorBox(text);
        else ShowMessage(text);
        if (!visit.done) g_source_remove(acting);
        if (!visit.rescued) g_source_remove(rescue);
        EXPECT_TRUE(visit.done) << "the box never showed";
        EXPECT_FALSE(visit.rescued) << "the box stayed open";
        return answer;
    }
    bool openErrorBoxAnd(const std::string& text, BoxAction act) {
        return openBoxAnd(driver::BoxKind::Error, text, std::move(act));
    }
};

// ---- every way of closing the box but Cancel goes on ----

struct Road {
    const char* name;
    BoxAction act;
};
void PrintTo(const Road& r, std::ostream* out) { *out << r.name; }

class BoxRoad : public BoxTest, public ::testing::WithParamInterface<std::tuple<driver::BoxKind, Road>> {};

TEST_P(BoxRoad, ClosesTheBoxAndTheProgramGoesOn) {
    const auto& [kind, road] = GetParam();
    startProgram();
    EXPECT_TRUE(openBoxAnd(kind, "boom.", road.act));
    EXPECT_EQ(driver::openBoxCount(), 0);
    EXPECT_FALSE(Application->Terminated());
}

INSTANTIATE_TEST_SUITE_P(
    Roads, BoxRoad,
    ::testing::Combine(
        ::testing::Values(driver::BoxKind::Error, driver::BoxKind::Message),
        ::testing::Values(Road{"Return", [](GtkWidget* box) { driver::pressKeyOn(box, GDK_KEY_Return); }},
                          Road{"SpaceOnTheFocusedButton",
                               [](GtkWidget* box) { driver::pressKeyOn(box, GDK_KEY_space); }},
                          Road{"Escape", [](GtkWidget* box) { driver::pressKeyOn(box, GDK_KEY_Escape); }},
                          Road{"CloseControl", closeBox})),
    [](const auto& info) {
        return std::string(std::get<0>(info.param) == driver::BoxKind::Error ? "ErrorBox" : "MessageBox") +
               "_" + std::get<1>(info.param).name;
    });

// ---- the buttons read the same in every locale, OK first in line for the keys ----

struct Buttons {
    const char* name;
    driver::BoxKind kind;
    const char* locale;  // nullptr: the locale the tests run in
    std::vector<std::string> labels;
};
void PrintTo(const Buttons& b, std::ostream* out) { *out << b.name; }

class BoxButtons : public BoxTest, public ::testing::WithParamInterface<Buttons> {
protected:
    void TearDown() override {
        for (const auto& [name, value] : savedEnvironment_) {
            if (value) setenv(name.c_str(), value->c_str(), 1);
            else unsetenv(name.c_str());
        }
        if (!savedLocale_.empty()) std::setlocale(LC_ALL, savedLocale_.c_str());
        BoxTest::TearDown();
    }
    // Runs the rest of the test in that locale, as the program started under LANG and LC_ALL would;
    // false when the system does not have it.
    bool useLocale(const char* locale) {
        savedLocale_ = std::setlocale(LC_ALL, nullptr);
        for (const char* name : {"LANG", "LC_ALL"}) {
            const char* value = std::getenv(name);
            savedEnvironment_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
            setenv(name, locale, 1);
        }
        return std::setlocale(LC_ALL, "") != nullptr;
    }

private:
    std::string savedLocale_;
    std::vector<std::pair<std::string, std::optional<std::string>>> savedEnvironment_;
};

TEST_P(BoxButtons, ReadOkAndAnnulerWithOkFocusedAndDefault) {
    const Buttons& b = GetParam();
    if (b.locale && !useLocale(b.locale)) GTEST_SKIP() << "the locale " << b.locale << " is not installed";
    startProgram();
    std::vector<std::string> labels;
    std::string focused;
    bool okIsDefault = false;
    openBoxAnd(b.kind, "boom.", [&](GtkWidget* box) {
        for (GtkWidget* button : buttonsOf(box)) labels.push_back(shownLabelText(button));
        if (GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(box))) focused = shownLabelText(focus);
        GtkWidget* ok = buttonShowing(box, "OK");
        okIsDefault = ok && gtk_widget_has_default(ok);
        driver::answerOpenBox(true);
    });
    EXPECT_EQ(labels, b.labels);
    EXPECT_EQ(focused, "OK");
    EXPECT_TRUE(okIsDefault);
}

INSTANTIATE_TEST_SUITE_P(
    Locales, BoxButtons,
    ::testing::Values(Buttons{"ErrorBox", driver::BoxKind::Error, nullptr, {"Annuler", "OK"}},
                      Buttons{"ErrorBoxInFrench", driver::BoxKind::Error, "fr_FR.UTF-8", {"Annuler", "OK"}},
                      Buttons{"MessageBox", driver::BoxKind::Message, nullptr, {"OK"}},
                      Buttons{"MessageBoxInFrench", driver::BoxKind::Message, "fr_FR.UTF-8", {"OK"}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the text: cut to stay on a small screen, every byte shown ----

struct Fitted {
    const char* name;
    std::string text;
    long keptAtLeast;  // characters; 0 when the whole text is shown
};
void PrintTo(const Fitted& f, std::ostream* out) { *out << f.name << " (" << f.text.size() << " bytes)"; }

namespace {
std::string repeated(const std::string& piece, size_t times) {
    std::string text;
    for (size_t i = 0; i < times; ++i) text += piece;
    return text;
}
}  // namespace

class BoxText : public BoxTest, public ::testing::WithParamInterface<Fitted> {};

TEST_P(BoxText, FitsOnA1024By768ScreenAndIsCutInItsMiddleKeepingItsStartAndItsEnd) {
    const Fitted& f = GetParam();
    startProgram();
    GtkAllocation size{};
    std::string message;
    openErrorBoxAnd(f.text, [&](GtkWidget* box) {
        gtk_widget_get_allocation(box, &size);
        message = messageOf(box);
        driver::answerOpenBox(true);
    });
    EXPECT_LE(size.width, 1024);
    EXPECT_LE(size.height, 768);
    if (f.keptAtLeast == 0) {
        EXPECT_EQ(message, f.text);
        return;
    }
    const size_t cut = message.find(ellipsis);
    ASSERT_NE(cut, std::string::npos) << "no ellipsis in the box";
    const std::string start = message.substr(0, cut), end = message.substr(cut + ellipsis.size());
    EXPECT_EQ(message.find(ellipsis, cut + 1), std::string::npos) << "more than one cut";
    EXPECT_EQ(f.text.compare(0, start.size(), start), 0) << "the box shows what the text does not begin with";
    ASSERT_LE(end.size(), f.text.size());
    EXPECT_EQ(f.text.compare(f.text.size() - end.size(), end.size(), end), 0)
        << "the box shows what the text does not end with";
    EXPECT_GE(g_utf8_strlen(start.c_str(), -1), f.keptAtLeast / 2) << "the box keeps too little of the start";
    EXPECT_GE(g_utf8_strlen(end.c_str(), -1), f.keptAtLeast / 2) << "the box keeps too little of the end";
}

INSTANTIATE_TEST_SUITE_P(
    Texts, BoxText,
    ::testing::Values(Fitted{"AMillionDigits", "\"" + std::string(1000000, '7') + "\" is an invalid integer.",
                             300},
                      Fitted{"ThousandsOfShortLines", repeated("ligne\n", 5000), 60},
                      Fitted{"WideLettersAndWords", repeated("WWWWWWWW MMMMMMMMMMMM ", 2000), 300},
                      Fitted{"WideLinesEachWrappedOnce", repeated(std::string(40, 'W') + "\n", 1000), 300},
                      Fitted{"AFailedSaveOfTheLongestName",
                             "impossible d'écrire ./Eleves/VOSKG1/" + std::string(239, 'W') +
                                 " : Aucun espace disponible sur le périphérique.",
                             0},
                      Fitted{"AShortMessage", "Il faut d'abord choisir un joueur", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BoxTest, ShowsANulAndAnInvalidByteAsReplacementCharactersAndWhatFollowsThem) {
    startProgram();
    const std::string text(
        "avant\0milieu\xFF"
        "après",
        19);
    std::string message;
    openErrorBoxAnd(text, [&](GtkWidget* box) {
        message = messageOf(box);
        driver::answerOpenBox(true);
    });
    EXPECT_EQ(message, "avant\uFFFDmilieu\uFFFDaprès");
}

// ---- a message read from a player file: shown whole, its reason kept ----

struct FromAFile {
    const char* name;
    std::string levelLine;   // the second line of the player's file
    std::string shownStart;  // what the box shows, up to the cut when there is one
    std::string shownEnd;    // what the box ends with after the cut; empty when the text is shown whole
};
void PrintTo(const FromAFile& f, std::ostream* out) { *out << f.name; }

class BoxTextFromAFile : public ProgramTest, public ::testing::WithParamInterface<FromAFile> {};

TEST_P(BoxTextFromAFile, ShowsTheLevelLineWholeOrItsStartAndTheReason) {
    const FromAFile& f = GetParam();
    writeRegisteredPlayer("Paul", f.levelLine);
    startProgram();

    choosePlayer("Paul");

    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].kind, driver::BoxKind::Error);
    if (f.shownEnd.empty()) {
        EXPECT_EQ(boxes[0].text, f.shownStart);
        return;
    }
    const std::string& text = boxes[0].text;
    EXPECT_EQ(text.rfind(f.shownStart, 0), 0u) << text;
    EXPECT_NE(text.find(ellipsis), std::string::npos) << text;
    ASSERT_GE(text.size(), f.shownEnd.size()) << text;
    EXPECT_EQ(text.substr(text.size() - f.shownEnd.size()), f.shownEnd) << text;
}

INSTANTIATE_TEST_SUITE_P(LevelLines, BoxTextFromAFile,
                         ::testing::Values(FromAFile{"ANulByte",
                                                     std::string("3\0"
                                                                 "4",
                                                                 3),
                                                     "\"3\uFFFD4\" is an invalid integer.", ""},
                                           FromAFile{"FourThousandDigits", std::string(4000, '7'), "\"777777",
                                                     "777777\" is an invalid integer."}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Cancel ends the program at once ----

TEST_F(ProgramTest, CancelInTheErrorBoxEndsTheProgramAtOnce) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    startProgram();
    boxAnswer = false;
    EXPECT_EXIT(
        {
            dispatchEvent([] { throw Exception("boom"); });
            std::_Exit(0);
        },
        [](int status) { return WIFEXITED(status) && WEXITSTATUS(status) != 0; }, "");
}

TEST_F(BoxTest, AClickOnAnnulerEndsTheProgramAtOnce) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    startProgram();
    EXPECT_EXIT(
        {
            boxAnswer = std::nullopt;
            Visit visit{[](GtkWidget* box) {
                if (GtkWidget* cancel = buttonShowing(box, "Annuler")) gtk_button_clicked(GTK_BUTTON(cancel));
                else driver::answerOpenBox(true);
            }};
            g_timeout_add(10, actOnceShown, &visit);
            dispatchEvent([] { throw Exception("boom"); });
            std::_Exit(0);
        },
        [](int status) { return WIFEXITED(status) && WEXITSTATUS(status) != 0; }, "");
}
