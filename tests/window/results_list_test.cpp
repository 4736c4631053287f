// The results list lays its rows out as a list that measures every row would: a plain tree view of the
// toolkit, given the same lines in the same font and size, has the same column width, row height and
// scrolling range, whether the lines fit the list or one is wider than it.
#include <filesystem>
#include <functional>

#include "program_fixture.h"
#include "state.h"

namespace {
// The four numbers a list of rows shows on screen; the defaulted equality compares all of them at
// once.
struct Layout {
    int columnWidth, rowHeight, scrollWidth, scrollHeight;
    bool operator==(const Layout&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Layout& l) {
    return out << "column " << l.columnWidth << ", row " << l.rowHeight << ", scrolls " << l.scrollWidth
               << " x " << l.scrollHeight;
}

// The row height is that of the first row, which always exists here: the results list always holds
// three lines more than the results.
Layout layoutOf(GtkTreeView* view) {
    GtkTreePath* first = gtk_tree_path_new_first();
    GdkRectangle row{};
    gtk_tree_view_get_background_area(view, first, nullptr, &row);
    gtk_tree_path_free(first);
    // The view's parent must be a scrolled window; the scrolling range is the upper bound of each
    // adjustment.
    GtkScrolledWindow* scrolled = GTK_SCROLLED_WINDOW(gtk_widget_get_parent(GTK_WIDGET(view)));
    return {gtk_tree_view_column_get_width(gtk_tree_view_get_column(view, 0)), row.height,
            static_cast<int>(gtk_adjustment_get_upper(gtk_scrolled_window_get_hadjustment(scrolled))),
            static_cast<int>(gtk_adjustment_get_upper(gtk_scrolled_window_get_vadjustment(scrolled)))};
}

// A tree view that measures every row, of the results list's size and font, holding the lines.
class MeasuringList {
public:
    // A popup window, which the window manager does not frame, sized like the results list's own
    // container, so both lists get the same viewport.
    MeasuringList(GtkWidget* like, const std::vector<std::string>& lines) {
        window_ = gtk_window_new(GTK_WINDOW_POPUP);
        GtkWidget* scrolled = gtk_scrolled_window_new(nullptr, nullptr);
        gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scrolled), GTK_POLICY_AUTOMATIC,
                                       GTK_POLICY_AUTOMATIC);
        gtk_scrolled_window_set_shadow_type(GTK_SCROLLED_WINDOW(scrolled), GTK_SHADOW_IN);
        GtkAllocation size;
        gtk_widget_get_allocation(gtk_widget_get_parent(like), &size);
        gtk_widget_set_size_request(scrolled, size.width, size.height);
        GtkListStore* store = gtk_list_store_new(1, G_TYPE_STRING);
        for (const auto& line : lines)
            gtk_list_store_insert_with_values(store, nullptr, -1, 0, line.c_str(), -1);
        view_ = gtk_tree_view_new_with_model(GTK_TREE_MODEL(store));
        // The view keeps its own reference to the store, so dropping this one leaves the store
        // alive exactly as long as the view.
        g_object_unref(store);
        gtk_tree_view_set_headers_visible(GTK_TREE_VIEW(view_), FALSE);
        // One text column with no header, fed from the store's only column.
        gtk_tree_view_insert_column_with_attributes(GTK_TREE_VIEW(view_), -1, "",
                                                    gtk_cell_renderer_text_new(), "text", 0, nullptr);
        // The font comes from the results list's style, so the text widths match.
        gtk_widget_modify_font(view_, gtk_widget_get_style(like)->font_desc);
        gtk_container_add(GTK_CONTAINER(scrolled), view_);
        gtk_container_add(GTK_CONTAINER(window_), scrolled);
        gtk_widget_show_all(window_);
        // Sizes and adjustments are computed only once the window is laid out, so this settle must
        // come before layout() is called.
        driver::settleWindow();
    }
    // Destroying the top-level window also destroys the scrolled window and view inside it; with
    // copying deleted this happens once.
    ~MeasuringList() { gtk_widget_destroy(window_); }
    MeasuringList(const MeasuringList&) = delete;
    MeasuringList& operator=(const MeasuringList&) = delete;
    Layout layout() const { return layoutOf(GTK_TREE_VIEW(view_)); }

private:
    GtkWidget* window_;
    GtkWidget* view_;
};

struct Lines {
    const char* label;
    // Built when the test runs, not when the suite is instantiated.
    std::function<std::vector<std::string>()> results;
};
void PrintTo(const Lines& c, std::ostream* out) { *out << c.label; }

// Line i gives level 1 + i % 16, numbers i % 90 to i % 90 + 14 and i % 41 points: for i = 17,
// "Niveau 2 - nombres 17 à 31 : 17 points."
std::vector<std::string> manyResults(int count) {
    std::vector<std::string> lines;
    for (int i = 0; i < count; ++i)
        lines.push_back("Niveau " + std::to_string(1 + i % 16) + " - nombres " + std::to_string(i % 90) +
                        " à " + std::to_string(i % 90 + 14) + " : " + std::to_string(i % 41) + " points.");
    return lines;
}
}  // namespace

class ResultsListLayoutTest : public ProgramTest, public ::testing::WithParamInterface<Lines> {};

TEST_P(ResultsListLayoutTest, IsTheLayoutOfAListThatMeasuresEveryRow) {
    const auto results = GetParam().results();
    std::filesystem::create_directories(state::playersDir);
    // Written at level 4 before start-up, so the results are loaded when the player is chosen.
    writeFile(playerFile("Paul"), savedFileText(4, results));
    startProgram();
    choosePlayer("Paul");
    settleWindow();
    const auto shown = resultLines();
    ASSERT_EQ(shown.size(), results.size() + 3);

    // This tree view is compared with one that measures every row.
    GtkWidget* list = Form1->ListBox1->focusWidget();
    MeasuringList reference(list, shown);
    EXPECT_EQ(layoutOf(GTK_TREE_VIEW(list)), reference.layout());
}

INSTANTIATE_TEST_SUITE_P(Results, ResultsListLayoutTest,
                         ::testing::Values(Lines{"NoResult", [] { return std::vector<std::string>{}; }},
                                           Lines{"AFewThatFit", [] { return manyResults(5); }},
                                           Lines{"ManyThatFit", [] { return manyResults(400); }},
                                           Lines{"OneWiderThanTheList",
                                                 [] {
                                                     // A line made far wider by sixty W's and non-ASCII
                                                     // characters, placed in the middle, not first or
                                                     // last.
                                                     auto lines = manyResults(30);
                                                     lines.insert(
                                                         lines.begin() + 12,
                                                         "Niveau 16 - nombres 100 à 107 : 40 points. " +
                                                             std::string(60, 'W') + " élève Œ ﬁn");
                                                     return lines;
                                                 }},
                                           Lines{"WidestOfManyWide",
                                                 [] {
                                                     std::vector<std::string> lines;
                                                     // Line i holds 2i letters, 'i' when i is odd and 'M'
                                                     // when even, so string length alone does not give
                                                     // the widest row: 120 M's at i = 60 far outweigh 118
                                                     // i's at i = 59.
                                                     for (int i = 1; i <= 60; ++i)
                                                         lines.push_back(
                                                             std::string(i * 2, i % 2 ? 'i' : 'M'));
                                                     return lines;
                                                 }}),
                         [](const auto& info) { return std::string(info.param.label); });
