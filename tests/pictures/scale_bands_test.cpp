// Scale images: opaque everywhere, flat bands across the whole width, and a field with nothing
// in it but the ticks and the labels.
#include <gtest/gtest.h>

#include <algorithm>

#include "pixel_checks.h"
#include "scale_test_support.h"

namespace {

class ScaleBands : public EachScaleImage {};

TEST_P(ScaleBands, EveryPixelIsOpaque) {
    const PngPicture png = read();
    const auto notOpaque =
        std::find_if(png.pixels.begin(), png.pixels.end(), [](const Color& c) { return c.a != 255; });
    EXPECT_EQ(notOpaque, png.pixels.end())
        << "pixel " << (notOpaque - png.pixels.begin()) << " is not opaque";
}

TEST_P(ScaleBands, BandsAboveTheTicksSpanTheWholeWidth) {
    struct Band {
        int firstRow, lastRow;
        Color color;
        int tolerance;  // the thin edge lines are only given about
    };
    const Band bands[] = {
        {0, 87, {241, 241, 241}, 0},  {88, 88, {212, 212, 212}, 6}, {89, 92, {146, 146, 146}, 0},
        {93, 93, {165, 174, 136}, 6}, {94, 94, {196, 211, 138}, 0},
    };
    const PngPicture png = read();
    for (const Band& band : bands)
        EXPECT_TRUE(
            regionIs(png, {0, band.firstRow, kScaleWidth - 1, band.lastRow}, band.color, band.tolerance))
            << "rows " << band.firstRow << " to " << band.lastRow;
}

TEST_P(ScaleBands, FieldHoldsNothingButTicksAndLabels) {
    const PngPicture png = read();
    EXPECT_TRUE(regionIs(png, {0, kFieldTop, kScaleWidth - 1, kScaleHeight - 1}, kFieldColor, 0,
                         [](int x, int y) { return inTick(x, y) || inLabelBox(x, y); }));
}

INSTANTIATE_FOR_EACH_SCALE_IMAGE(ScaleBands);

}  // namespace
