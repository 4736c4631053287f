// The icon and the logo picture: one opaque 126 x 126 image in the icon, the same pixels as the logo.
#include <gtest/gtest.h>

#include <algorithm>

#include "pixel_checks.h"

namespace {

TEST(Icon, HoldsOne126By126ImageOf32BitsInBmpForm) {
    const IcoPicture icon = readIco("MAINICON.ico");
    EXPECT_EQ(icon.reserved, 0);
    EXPECT_EQ(icon.type, 1);
    EXPECT_EQ(icon.count, 1);
    EXPECT_EQ(icon.entryWidth, 126);
    EXPECT_EQ(icon.entryHeight, 126);
    EXPECT_EQ(icon.entryPlanes, 1);
    EXPECT_EQ(icon.entryBitCount, 32);
    // The image data begins after the 6-byte icon header and the one 16-byte directory entry, at
    // byte 22.
    EXPECT_EQ(icon.entryOffset, 6u + 16u);
    // The image must run to the end of the file, with nothing after it.
    EXPECT_EQ(icon.entryBytes, icon.fileBytes - icon.entryOffset);
    EXPECT_EQ(icon.headerSize, 40);
    EXPECT_EQ(icon.headerWidth, 126);
    EXPECT_EQ(icon.headerHeight, 2 * 126) << "the height counts the color rows and the mask rows";
    EXPECT_EQ(icon.headerBitCount, 32);
    EXPECT_EQ(icon.headerCompression, 0u);
}

TEST(Icon, IsOpaqueWithAnAllZeroMask) {
    const IcoPicture icon = readIco("MAINICON.ico");
    EXPECT_TRUE(
        std::all_of(icon.pixels.begin(), icon.pixels.end(), [](const Color& c) { return c.a == 255; }));
    // Each mask row holds one bit per pixel, rounded up to whole 32-bit words. 126 bits become 4
    // words, which is 16 bytes per row and 2016 bytes for 126 rows.
    const std::size_t maskRowBytes = (126 + 31) / 32 * 4;
    EXPECT_EQ(icon.andMask.size(), maskRowBytes * 126);
    // A zero AND-mask bit keeps the colour pixel drawn. Together with alpha 255 everywhere, this
    // means no pixel is see-through.
    EXPECT_TRUE(std::all_of(icon.andMask.begin(), icon.andMask.end(), [](std::uint8_t b) { return b == 0; }));
}

TEST(Icon, ShowsTheLogoPixelForPixel) {
    const IcoPicture icon = readIco("MAINICON.ico");
    const BmpPicture logo = readBmp("logo.bmp");
    // The icon's size is half its header height, so a wrong mask layout shows up here before any
    // pixel is compared.
    ASSERT_EQ(icon.width, logo.width);
    ASSERT_EQ(icon.height, logo.height);
    for (int y = 0; y < logo.height; ++y)
        for (int x = 0; x < logo.width; ++x)
            ASSERT_TRUE(icon.at(x, y).sameRgb(logo.at(x, y))) << "at (" << x << ", " << y << ")";
}

TEST(Logo, StandsOnALightLavenderBorder) {
    const BmpPicture logo = readBmp("logo.bmp");
    const Color lavender{221, 221, 255};
    // The four regions cover the top, bottom, left and right edges of the 126-pixel square.
    EXPECT_TRUE(regionIs(logo, {0, 0, 125, 2}, lavender));
    EXPECT_TRUE(regionIs(logo, {0, 123, 125, 125}, lavender));
    EXPECT_TRUE(regionIs(logo, {0, 0, 2, 125}, lavender));
    EXPECT_TRUE(regionIs(logo, {123, 0, 125, 125}, lavender));
}

}  // namespace
