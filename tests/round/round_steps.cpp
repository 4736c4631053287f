// The steps the round tests share.
#include "round_steps.h"

#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "components/resources.h"
#include "state.h"

void RoundTest::playAt(const std::string& name, const std::string& levelLine) {
    writeRegisteredPlayer(name, levelLine);
    choosePlayer(name);
    // An assertion failure here returns only from playAt, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE to stop the test as well.
    ASSERT_TRUE(Form1->BitBtn1->Enabled()) << "the player file did not load";
    clickJouer();
}

void RoundTest::startRound(const std::string& name, const std::string& levelLine) {
    ASSERT_NO_FATAL_FAILURE(playAt(name, levelLine));
    ASSERT_TRUE(Form1->commence->Visible());
    click(Form1->commence);
    // A target of zero is taken to mean that no number was asked.
    ASSERT_NE(state::targetNumber, 0);
}

bool RoundTest::answerBoxHasFocus() {
    return gtk_window_get_focus(GTK_WINDOW(Form1->window())) == Form1->Edit1->widget();
}

void repaintGaugeArea() {
    GdkWindow* window = gtk_widget_get_window(Form1->clientFixed());
    GdkRectangle area{gaugeLeft, gaugeTop, gaugeWidth, gaugeHeight};
    // Only the gauge's rectangle is invalidated, without its children, and the updates are
    // processed at once, so the expose has already happened when this returns.
    gdk_window_invalidate_rect(window, &area, FALSE);
    gdk_window_process_updates(window, FALSE);
    // Sends pending drawing requests to the X server so that a screenshot taken right after sees
    // them.
    gdk_flush();
}

PictureLoads::PictureLoads(TImage* image) {
    TPicture* picture = image->Picture();
    // The handler holds its own copy of the shared counter, so it can still count after the
    // PictureLoads object is gone; it chains the previous OnChange so the image still repaints.
    picture->OnChange = [count = count_, repaint = picture->OnChange] {
        ++*count;
        if (repaint) repaint();
    };
}

bool showsResource(const TGraphic& graphic, const std::string& name) {
    std::unique_ptr<TGraphic> expected;
    // The expected picture is decoded by the same kind of class as the shown one: PNG resources
    // through TPortableNetworkGraphic, all others as TBitmap.
    if (std::strcmp(graphic.ResourceType(), "PNG") == 0)
        expected = std::make_unique<TPortableNetworkGraphic>();
    else expected = std::make_unique<TBitmap>();
    expected->LoadFromResourceName(name);
    GdkPixbuf* a = graphic.pixbuf();
    GdkPixbuf* b = expected->pixbuf();
    // A missing pixbuf on either side counts as a mismatch.
    if (!a || !b) return false;
    const int width = gdk_pixbuf_get_width(a), height = gdk_pixbuf_get_height(a);
    const int channels = gdk_pixbuf_get_n_channels(a);
    if (width != gdk_pixbuf_get_width(b) || height != gdk_pixbuf_get_height(b) ||
        channels != gdk_pixbuf_get_n_channels(b))
        return false;
    // Rows are compared one at a time over width times channels bytes, because each row's stride
    // may hold padding that differs between the two pixbufs.
    for (int row = 0; row < height; ++row)
        if (std::memcmp(gdk_pixbuf_get_pixels(a) + row * gdk_pixbuf_get_rowstride(a),
                        gdk_pixbuf_get_pixels(b) + row * gdk_pixbuf_get_rowstride(b),
                        size_t(width) * channels) != 0)
            return false;
    return true;
}

// On "1p", number 1 is at position 3 and number 5 at position 7; on an image beginning at 20,
// number 23 is at position 3.
int tickPositionOf(int32_t first, int32_t number) { return number - first + (first == 1 ? 3 : 0); }

namespace {
// Runs of columns, on one row of the scale image's area, whose color is not `plain`.
std::vector<std::pair<int, int>> runsOtherThan(const ClientShot& shot, int left, int width, int y,
                                               Rgb plain) {
    // If columns 10, 11, 12 and 15 differ from plain, the result is {(10,12), (15,15)}.
    std::vector<std::pair<int, int>> runs;
    for (int x = left; x < left + width; ++x) {
        if (shot.at(x, y) == plain) continue;
        // A column right after the last run extends that run; any other column starts a new one.
        if (!runs.empty() && runs.back().second == x - 1) runs.back().second = x;
        else runs.emplace_back(x, x);
    }
    return runs;
}
}  // namespace

int32_t numberUnderMarkerOnScreen() {
    settleWindow();
    const int left = Form1->Image2->Left(), top = Form1->Image2->Top(), width = Form1->Image2->Width();
    // The marker's point on the scale's grey top band, and the ticks' faces on the field below.
    const int pointRow = Form1->Image4->Top() + 75, tickRow = top + 120;
    // One shot covers both rows, from the point row down to the tick row.
    ClientShot shot(Form1->clientFixed(), left, pointRow, width, tickRow - pointRow + 1);
    const auto point = runsOtherThan(shot, left, width, pointRow, Rgb{241, 241, 241});
    const auto ticks = runsOtherThan(shot, left, width, tickRow, Rgb{202, 215, 155});
    // Exactly one run must be on the point row; more means something other than the point is drawn
    // there.
    if (point.size() != 1) {
        ADD_FAILURE() << point.size() << " marks on the marker's point row instead of its point alone";
        return -1;
    }
    // The first tick whose columns overlap the point's columns gives i; with scaleBase 20 and the
    // third tick (i = 2), the result is 22.
    for (size_t i = 0; i < ticks.size(); ++i)
        if (ticks[i].first <= point[0].second && point[0].first <= ticks[i].second)
            return state::scaleBase + static_cast<int32_t>(i);
    ADD_FAILURE() << "the marker's point, columns " << point[0].first << " to " << point[0].second
                  << ", is over none of the " << ticks.size() << " ticks";
    return -1;
}
