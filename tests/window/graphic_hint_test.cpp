// Tooltips of graphic controls: the logo shows its hint when the mouse rests on it, and on any container
// the topmost shown control under the pointer decides, windowed controls lying above the painted ones.
// The toolkit's own road is followed: from the innermost widget under the pointer up to the window, each
// widget that has tooltips is asked in turn with the pointer in its own coordinates.
#include <optional>

#include "program_fixture.h"
#include "widget_tree.h"

namespace {
// A tooltip as the toolkit makes one before it asks widgets, with the window that shows its text.
class Tooltip {
public:
    Tooltip() {
        GList* before = gtk_window_list_toplevels();
        tooltip_ = G_OBJECT(g_object_new(GTK_TYPE_TOOLTIP, nullptr));
        GList* after = gtk_window_list_toplevels();
        for (GList* l = after; l; l = l->next)
            if (!g_list_find(before, l->data)) window_ = GTK_WIDGET(l->data);
        g_list_free(before);
        g_list_free(after);
    }
    Tooltip(const Tooltip&) = delete;
    Tooltip& operator=(const Tooltip&) = delete;
    ~Tooltip() { g_object_unref(tooltip_); }

    GObject* object() const { return tooltip_; }
    // The text the tooltip shows, empty when it shows none.
    std::string text() const { return window_ ? shownLabelText(gtk_bin_get_child(GTK_BIN(window_))) : ""; }

private:
    GObject* tooltip_ = nullptr;
    GtkWidget* window_ = nullptr;
};

// The tooltip shown when the pointer rests at (x, y) of `under`, the innermost widget there; nothing
// when no widget on the way up sets one.
std::optional<std::string> tooltipAt(GtkWidget* under, int x, int y) {
    Tooltip tooltip;
    for (GtkWidget* widget = under; widget;) {
        gboolean set = FALSE;
        if (gtk_widget_get_has_tooltip(widget))
            g_signal_emit_by_name(widget, "query-tooltip", x, y, FALSE, tooltip.object(), &set);
        if (set) return tooltip.text();
        GtkWidget* parent = gtk_widget_get_parent(widget);
        if (parent) gtk_widget_translate_coordinates(widget, parent, x, y, &x, &y);
        widget = parent;
    }
    return std::nullopt;
}

// Where the pointer rests: in the client area of the entry panel, or of a windowed control on it.
struct Rest {
    const char* name;
    GtkWidget* (*under)();
    int x, y;
    bool logo;  // whether the logo's hint is shown there
};
void PrintTo(const Rest& r, std::ostream* out) { *out << r.name; }

GtkWidget* entryPanel() { return Form1->Entree->clientFixed(); }
GtkWidget* playerBoxEntry() { return Form1->ComboBox1->entry(); }
}  // namespace

class LogoTooltip : public ProgramTest, public ::testing::WithParamInterface<Rest> {};

TEST_P(LogoTooltip, ShowsTheLogosHintOnlyOverTheLogo) {
    const Rest& rest = GetParam();
    startProgram();
    const std::string hint = Form1->Image1->Hint();
    ASSERT_FALSE(hint.empty());
    ASSERT_TRUE(Form1->Image1->ShowHint());

    const auto shown = tooltipAt(rest.under(), rest.x, rest.y);
    if (rest.logo) EXPECT_EQ(shown, hint);
    else EXPECT_EQ(shown, std::nullopt);
}

// The logo lies at (8, 8), 124 × 123, on the entry panel.
INSTANTIATE_TEST_SUITE_P(Places, LogoTooltip,
                         ::testing::Values(Rest{"InTheMiddleOfTheLogo", entryPanel, 70, 69, true},
                                           Rest{"OnTheLogosTopLeftPixel", entryPanel, 8, 8, true},
                                           Rest{"OnTheLogosBottomRightPixel", entryPanel, 131, 130, true},
                                           Rest{"JustRightOfTheLogo", entryPanel, 132, 69, false},
                                           Rest{"JustBelowTheLogo", entryPanel, 70, 131, false},
                                           Rest{"OnALabelWithoutHint", entryPanel, 520, 18, false},
                                           Rest{"OnTheBarePanel", entryPanel, 300, 200, false},
                                           Rest{"OnThePlayerBox", playerBoxEntry, 10, 10, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the play view, with hints given at run time ----

struct PlayViewRest {
    const char* name;
    GtkWidget* (*under)();
    int x, y;
    const char* shown;  // nullptr: no tooltip
};
void PrintTo(const PlayViewRest& r, std::ostream* out) { *out << r.name; }

namespace {
GtkWidget* playView() { return Form1->clientFixed(); }
GtkWidget* answerBox() { return Form1->Edit1->widget(); }
}  // namespace

class PlayViewTooltip : public ProgramTest, public ::testing::WithParamInterface<PlayViewRest> {};

TEST_P(PlayViewTooltip, TheTopmostShownControlUnderThePointerDecides) {
    startProgram();
    Form1->Entree->setVisible(false);
    const std::pair<TControl*, const char*> hints[] = {{Form1->Shape1, "le fond"},
                                                       {Form1->Image2, "la graduation"},
                                                       {Form1->Image4, "le rep\xE8re"},  // not UTF-8
                                                       {Form1->Label2, "le niveau suivant"},
                                                       {Form1->Label3, "NON"}};
    for (const auto& [control, hint] : hints) {
        control->setHint(hint);
        control->setShowHint(control != Form1->Label2);
    }
    pump();

    const PlayViewRest& rest = GetParam();
    const auto shown = tooltipAt(rest.under(), rest.x, rest.y);
    if (rest.shown) EXPECT_EQ(shown, std::string(rest.shown));
    else EXPECT_EQ(shown, std::nullopt);
}

// The marker (67, 66, 66 × 78) lies over the scale (72, 59, 720 × 270), both over the background
// shape; Label2 (16, 368) has ShowHint off; Label3 (372, 449) is hidden; the answer box is at (335, 368).
INSTANTIATE_TEST_SUITE_P(
    Places, PlayViewTooltip,
    ::testing::Values(PlayViewRest{"OnTheMarkerOverTheScale", playView, 100, 100, "le rep\uFFFDre"},
                      PlayViewRest{"OnTheScaleAlone", playView, 400, 200, "la graduation"},
                      PlayViewRest{"OnTheBackgroundAlone", playView, 20, 500, "le fond"},
                      PlayViewRest{"OnALabelWhoseShowHintIsOff", playView, 30, 374, nullptr},
                      PlayViewRest{"WhereAHiddenLabelLies", playView, 420, 480, "le fond"},
                      PlayViewRest{"OnTheAnswerBoxOverTheBackground", answerBox, 20, 20, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });
