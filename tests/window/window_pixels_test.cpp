// The window as the X server shows it: the entry panel over the play view, the background shape in
// the margins, and the play view's drawn controls once the entry panel is gone.
#include "program_fixture.h"

namespace {
constexpr Rgb entryPanel{221, 221, 255};
constexpr Rgb background{255, 174, 255};
constexpr Rgb formColor{249, 174, 255};
constexpr Rgb gaugeColor{170, 16, 170};
constexpr Rgb black{0, 0, 0};
}  // namespace

TEST_F(ProgramTest, EntryPanelCoversThePlayViewButTheShapesMargins) {
    startProgram();
    settleWindow();
    // Free parts of the entry panel, away from its controls.
    EXPECT_EQ(clientPixel(30, 186), entryPanel);
    EXPECT_EQ(clientPixel(420, 470), entryPanel);
    EXPECT_EQ(clientPixel(200, 500), entryPanel);
    // The margins: 10 pixels left, 6 at the top, 9 right and at the bottom.
    EXPECT_EQ(clientPixel(3, 3), background);
    EXPECT_EQ(clientPixel(965, 515), background);
    EXPECT_EQ(clientPixel(5, 300), background);
    EXPECT_EQ(clientPixel(500, 2), background);
    // The shape's one-pixel black outline runs along the top and the sides; its bottom edge lies
    // below the client area, as the shape is as tall as the window with its menu bar.
    EXPECT_EQ(clientPixel(0, 300), black);
    EXPECT_EQ(clientPixel(500, 0), black);
    EXPECT_EQ(clientPixel(970, 300), black);
    EXPECT_EQ(clientPixel(500, 520), background);
    EXPECT_EQ(clientPixel(500, 1), background);
}

TEST_F(ProgramTest, PlayViewShowsGaugeShapePlaceholderAndMarker) {
    startProgram();
    Form1->Entree->setVisible(false);
    settleWindow();

    EXPECT_EQ(clientPixel(890, 250), gaugeColor);
    EXPECT_EQ(clientPixel(832, 17), gaugeColor);
    EXPECT_EQ(clientPixel(950, 489), gaugeColor);
    EXPECT_EQ(clientPixel(830, 250), background);
    EXPECT_EQ(clientPixel(951, 250), background);

    // Nowhere does the form's own color show: the shape covers the whole client area.
    ClientShot whole(Form1->clientFixed(), 0, 0, 971, 521);
    ASSERT_TRUE(whole.valid());
    int formColored = 0;
    for (int y = 0; y < 521; ++y)
        for (int x = 0; x < 971; ++x) formColored += whole.at(x, y) == formColor;
    EXPECT_EQ(formColored, 0);
    EXPECT_EQ(whole.at(20, 200), background);
    EXPECT_EQ(whole.at(810, 500), background);

    // The scale image control shows the placeholder at its natural size from its top-left corner,
    // its transparent pixels showing the shape, and the marker drawn over it.
    GdkPixbuf* placeholder = Form1->Image2->Picture()->Graphic()->pixbuf();
    GdkPixbuf* marker = Form1->Image4->Picture()->Graphic()->pixbuf();
    ASSERT_NE(placeholder, nullptr);
    ASSERT_NE(marker, nullptr);
    ASSERT_EQ(gdk_pixbuf_get_n_channels(placeholder), 4);
    ASSERT_EQ(gdk_pixbuf_get_n_channels(marker), 3);
    const int left = Form1->Image2->Left(), top = Form1->Image2->Top();
    const int markerLeft = Form1->Image4->Left(), markerTop = Form1->Image4->Top();
    int wrongPlaceholder = 0, opaque = 0;
    for (int row = 0; row < 100; ++row) {
        for (int col = 0; col < 100; ++col) {
            int x = left + col, y = top + row;
            if (x >= markerLeft && x < markerLeft + 66 && y >= markerTop && y < markerTop + 78) continue;
            const guchar* p =
                gdk_pixbuf_get_pixels(placeholder) + row * gdk_pixbuf_get_rowstride(placeholder) + col * 4;
            Rgb expected = p[3] == 255 ? Rgb{p[0], p[1], p[2]} : background;
            opaque += p[3] == 255;
            wrongPlaceholder += whole.at(x, y) != expected;
        }
    }
    EXPECT_GT(opaque, 100);
    EXPECT_EQ(wrongPlaceholder, 0);
    // Beyond the placeholder, the rest of the control shows what lies beneath.
    EXPECT_EQ(whole.at(left + 300, top + 200), background);
    EXPECT_EQ(whole.at(left + 719, top + 269), background);

    int wrongMarker = 0;
    for (int row = 0; row < 78; ++row) {
        for (int col = 0; col < 66; ++col) {
            const guchar* p =
                gdk_pixbuf_get_pixels(marker) + row * gdk_pixbuf_get_rowstride(marker) + col * 3;
            wrongMarker += whole.at(markerLeft + col, markerTop + row) != Rgb{p[0], p[1], p[2]};
        }
    }
    EXPECT_EQ(wrongMarker, 0);
    EXPECT_EQ(whole.at(markerLeft, markerTop), (Rgb{241, 241, 241}));
}
