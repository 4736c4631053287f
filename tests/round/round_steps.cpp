// The steps the round tests share.
#include "round_steps.h"

#include <cstring>
#include <memory>

#include "components/resources.h"
#include "state.h"

void RoundTest::playAt(const std::string& name, const std::string& levelLine) {
    writeRegisteredPlayer(name, levelLine);
    choosePlayer(name);
    ASSERT_TRUE(Form1->BitBtn1->Enabled()) << "the player file did not load";
    click(Form1->BitBtn1);
}

void RoundTest::startRound(const std::string& name, const std::string& levelLine) {
    ASSERT_NO_FATAL_FAILURE(playAt(name, levelLine));
    ASSERT_TRUE(Form1->commence->Visible());
    click(Form1->commence);
    ASSERT_NE(state::targetNumber, 0);
}

bool RoundTest::answerBoxHasFocus() {
    return gtk_window_get_focus(GTK_WINDOW(Form1->window())) == Form1->Edit1->widget();
}

void repaintGaugeArea() {
    GdkWindow* window = gtk_widget_get_window(Form1->clientFixed());
    GdkRectangle area{gaugeLeft, gaugeTop, gaugeWidth, gaugeHeight};
    gdk_window_invalidate_rect(window, &area, FALSE);
    gdk_window_process_updates(window, FALSE);
    gdk_flush();
}

PictureLoads::PictureLoads(TImage* image) {
    TPicture* picture = image->Picture();
    picture->OnChange = [count = count_, repaint = picture->OnChange] {
        ++*count;
        if (repaint) repaint();
    };
}

bool showsResource(const TGraphic& graphic, const std::string& name) {
    std::unique_ptr<TGraphic> expected;
    if (std::strcmp(graphic.ResourceType(), "PNG") == 0) expected = std::make_unique<TPortableNetworkGraphic>();
    else expected = std::make_unique<TBitmap>();
    expected->LoadFromResourceName(name);
    GdkPixbuf* a = graphic.pixbuf();
    GdkPixbuf* b = expected->pixbuf();
    if (!a || !b) return false;
    const int width = gdk_pixbuf_get_width(a), height = gdk_pixbuf_get_height(a);
    const int channels = gdk_pixbuf_get_n_channels(a);
    if (width != gdk_pixbuf_get_width(b) || height != gdk_pixbuf_get_height(b) ||
        channels != gdk_pixbuf_get_n_channels(b))
        return false;
    for (int row = 0; row < height; ++row)
        if (std::memcmp(gdk_pixbuf_get_pixels(a) + row * gdk_pixbuf_get_rowstride(a),
                        gdk_pixbuf_get_pixels(b) + row * gdk_pixbuf_get_rowstride(b), size_t(width) * channels) != 0)
            return false;
    return true;
}
