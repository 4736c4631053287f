// Scale images: where each tick's face stands, how long it hangs, which side it shows,
// and the three empty positions of "1p".
#include <gtest/gtest.h>

#include "pixel_checks.h"
#include "scale_test_support.h"

namespace {

// The long ticks at positions 2, 7 and 12 have their own face color, and faceColor picks between
// the two by position.
constexpr Color kOrdinaryFace{241, 84, 191};
constexpr Color kLongFace{255, 65, 147};
constexpr int kFaceRow = 120;

Color faceColor(int position) { return isLongTick(position) ? kLongFace : kOrdinaryFace; }
// This is the integer midpoint of the face columns. For position 0 it is (24 + 28) / 2 = 26, the
// column that every vertical check of that tick samples.
int faceMiddle(int position) { return (kTicks[position].faceFirst + kTicks[position].faceLast) / 2; }

// A pixel where the tick's end is blended into the field: neither color, between the two.
bool isBlendOf(const Color& c, const Color& a, const Color& b) {
    auto between = [](int v, int x, int y) { return v >= std::min(x, y) && v <= std::max(x, y); };
    // Both bounds are inclusive in each channel, and min and max let either color be the larger
    // one. An exact match with either color is rejected, so only a true blend passes.
    return !c.sameRgb(a) && !c.sameRgb(b) && between(c.r, a.r, b.r) && between(c.g, a.g, b.g) &&
           between(c.b, a.b, b.b);
}

class ScaleTicks : public EachScaleImage {};

TEST_P(ScaleTicks, FacesCoverTheirColumnsOnRow120) {
    const PngPicture png = read();
    // Starting at firstTick skips positions 0 to 2 on "1p", which have no tick.
    for (int p = GetParam().firstTick; p < kPositions; ++p) {
        SCOPED_TRACE("position " + std::to_string(p));
        int first = faceMiddle(p), last = faceMiddle(p);
        // The middle must already be face color, or the walks below would grow outward from a
        // pixel outside the face.
        ASSERT_EQ(png.at(first, kFaceRow), faceColor(p));
        while (png.at(first - 1, kFaceRow) == faceColor(p)) --first;
        while (png.at(last + 1, kFaceRow) == faceColor(p)) ++last;
        // Within one column of anti-aliasing of the given face.
        EXPECT_NEAR(first, kTicks[p].faceFirst, 1);
        EXPECT_NEAR(last, kTicks[p].faceLast, 1);
    }
}

TEST_P(ScaleTicks, OrdinaryAndLongTicksHangToTheirLength) {
    const PngPicture png = read();
    for (int p = GetParam().firstTick; p < kPositions; ++p) {
        SCOPED_TRACE("position " + std::to_string(p));
        const int x = faceMiddle(p);
        const int lastFull = lastFullTickRow(p);
        // Read from top to bottom, the column is a blended row 95, solid face down to
        // lastFullTickRow, one blended row, then field. For an ordinary tick that is solid from 96
        // to 141, a blend at 142 and field at 143.
        EXPECT_TRUE(isBlendOf(png.at(x, kFieldTop), faceColor(p), kFieldColor))
            << "row 95: " << png.at(x, kFieldTop);
        EXPECT_TRUE(regionIs(png, {x, kFieldTop + 1, x, lastFull}, faceColor(p)));
        EXPECT_TRUE(isBlendOf(png.at(x, lastFull + 1), faceColor(p), kFieldColor))
            << "row " << lastFull + 1 << ": " << png.at(x, lastFull + 1);
        EXPECT_EQ(png.at(x, lastFull + 2), kFieldColor);
    }
}

TEST_P(ScaleTicks, TicksShowASideAndAShadeTowardsTheMiddleOne) {
    struct Case {
        int position, column;
        Color color;
    };
    const Color leftOfMiddle{158, 55, 125}, rightOfMiddle{89, 31, 70}, longSide{215, 55, 124},
        shade{180, 180, 115};
    const Case cases[] = {
        {0, 29, leftOfMiddle}, {0, 31, shade},           {1, 77, leftOfMiddle},    {2, 125, longSide},
        {12, 594, longSide},   {13, 642, rightOfMiddle}, {14, 690, rightOfMiddle}, {14, 688, shade},
    };
    const PngPicture png = read();
    for (const Case& c : cases) {
        // Before firstTick this image has no tick, so there is nothing to sample.
        if (c.position < GetParam().firstTick) continue;
        // Side and shade colors are checked within 8 per channel, because only their approximate
        // values are given.
        EXPECT_TRUE(near(png.at(c.column, kFaceRow), c.color, 8))
            << "position " << c.position << ", column " << c.column << " is " << png.at(c.column, kFaceRow)
            << ", expected about " << c.color;
    }
}

INSTANTIATE_FOR_EACH_SCALE_IMAGE(ScaleTicks);

TEST(FirstScaleImage, ShowsNeitherTickNorLabelAtPositionsZeroToTwo) {
    const PngPicture png = readPng("1p.png");
    // With tolerance 0, every pixel left of column 166, from row 95 to the bottom, must be exactly
    // the field color.
    EXPECT_TRUE(regionIs(png, {0, kFieldTop, kEmptyColumnsOfFirstImage - 1, kScaleHeight - 1}, kFieldColor));
}

}  // namespace
