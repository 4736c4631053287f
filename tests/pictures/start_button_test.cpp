// Start button pictures: an aliased word in relief over a leaning gradient, and a pressed look
// with the same pixels in other colors.
#include <gtest/gtest.h>

#include <map>

#include "pixel_checks.h"

namespace {

// These are the exact colors of one picture: both ends of the gradient, the word's ink and its
// shade.
struct Palette {
    Color gradientLeft, gradientRight, ink, shade;
};
constexpr Palette kNormal{{184, 243, 255}, {197, 255, 172}, {33, 44, 46}, {119, 122, 123}};
constexpr Palette kPressed{{209, 247, 193}, {218, 255, 140}, {114, 122, 61}, {168, 171, 110}};

enum class Role { Ink, Shade, Gradient, Other };

// A color is on the gradient when each channel lies between the two end colors, bounds included.
// Any blend of the ends passes, whatever its column.
bool onGradient(const Color& c, const Palette& palette) {
    auto between = [](int v, int a, int b) { return v >= std::min(a, b) && v <= std::max(a, b); };
    return between(c.r, palette.gradientLeft.r, palette.gradientRight.r) &&
           between(c.g, palette.gradientLeft.g, palette.gradientRight.g) &&
           between(c.b, palette.gradientLeft.b, palette.gradientRight.b);
}

// Ink and shade are matched first by exact RGB, so they win even if they fall inside the
// gradient's range. Everything else outside that range is Other.
Role roleOf(const Color& c, const Palette& palette) {
    if (c.sameRgb(palette.ink)) return Role::Ink;
    if (c.sameRgb(palette.shade)) return Role::Shade;
    return onGradient(c, palette) ? Role::Gradient : Role::Other;
}

// The box starts inverted, so a role with no pixel returns {width, height, -1, -1}, and expectBox
// then reports each field as a mismatch.
Region boxOf(const Pixels& picture, const Palette& palette, Role role) {
    Region box{picture.width, picture.height, -1, -1};
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            if (roleOf(picture.at(x, y), palette) == role)
                box = {std::min(box.firstColumn, x), std::min(box.firstRow, y), std::max(box.lastColumn, x),
                       std::max(box.lastRow, y)};
    return box;
}

void expectBox(const Region& actual, const Region& expected) {
    EXPECT_EQ(actual.firstColumn, expected.firstColumn);
    EXPECT_EQ(actual.firstRow, expected.firstRow);
    EXPECT_EQ(actual.lastColumn, expected.lastColumn);
    EXPECT_EQ(actual.lastRow, expected.lastRow);
}

// Any Other pixel is a color between the palette's colors, the kind anti-aliasing leaves behind.
// The first such pixel stops the test.
TEST(StartButton, EveryPixelIsInkShadeOrGradientSoTheWordIsNotAntiAliased) {
    const BmpPicture normal = readBmp("commencer.bmp");
    for (int y = 0; y < normal.height; ++y)
        for (int x = 0; x < normal.width; ++x)
            ASSERT_NE(roleOf(normal.at(x, y), kNormal), Role::Other)
                << "(" << x << ", " << y << ") is " << normal.at(x, y);
}

TEST(StartButton, WordInkTakesColumns18To179WithA21PixelCapitalAndA14PixelLowerCase) {
    const BmpPicture normal = readBmp("commencer.bmp");
    expectBox(boxOf(normal, kNormal, Role::Ink), {18, 35, 179, 55});

    // The capital C runs up to the first column without ink; the lower case follows it.
    auto inkRowsOf = [&](int firstColumn, int lastColumn) {
        // This works like boxOf but over the given columns only. A column range without ink keeps
        // lastRow at -1.
        Region rows{firstColumn, normal.height, lastColumn, -1};
        for (int x = firstColumn; x <= lastColumn; ++x)
            for (int y = 0; y < normal.height; ++y)
                if (roleOf(normal.at(x, y), kNormal) == Role::Ink)
                    rows = {firstColumn, std::min(rows.firstRow, y), lastColumn, std::max(rows.lastRow, y)};
        return rows;
    };
    // The walk moves right from column 18 to the first column with no ink. The capital then takes
    // 18 to afterCapital - 1 and rows 35 to 55, 21 rows, while the rest takes rows 42 to 55, 14
    // rows.
    int afterCapital = 18;
    while (inkRowsOf(afterCapital, afterCapital).lastRow >= 0) ++afterCapital;
    expectBox(inkRowsOf(18, afterCapital - 1), {18, 35, afterCapital - 1, 55});
    expectBox(inkRowsOf(afterCapital, 179), {afterCapital, 42, 179, 55});
}

TEST(StartButton, ShadeIsTheWordMovedThreeLeftAndOneUpWhereInkLeavesItVisible) {
    const BmpPicture normal = readBmp("commencer.bmp");
    // The bounds check makes x + 3 and y + 1 past the right or bottom edge count as no ink.
    auto isInk = [&](int x, int y) {
        return x < normal.width && y < normal.height && roleOf(normal.at(x, y), kNormal) == Role::Ink;
    };
    for (int y = 0; y < normal.height; ++y)
        for (int x = 0; x < normal.width; ++x) {
            const bool shade = roleOf(normal.at(x, y), kNormal) == Role::Shade;
            // A pixel is shade exactly when it is not ink and the pixel three right and one down
            // is ink. For example, ink at (21, 36) makes (18, 35) shade, unless (18, 35) is ink
            // itself.
            ASSERT_EQ(shade, !isInk(x, y) && isInk(x + 3, y + 1)) << "at (" << x << ", " << y << ")";
        }
    // This is the ink box {18, 35, 179, 55} moved by (-3, -1).
    expectBox(boxOf(normal, kNormal, Role::Shade), {15, 34, 176, 54});
}

TEST(StartButton, GradientLeansFromColumns35To198OnTopToColumns6To169AtTheBottom) {
    struct Case {
        int row, lastLeftColumn, firstRightColumn;
    };
    const BmpPicture normal = readBmp("commencer.bmp");
    // On row 0 the left color runs to column 35 and the right color from 198. On row 99 they are 6
    // and 169, so the blend between them moves 29 columns left from top to bottom. No pixel
    // between the two ends may take either end color.
    for (const Case& c : {Case{0, 35, 198}, Case{99, 6, 169}}) {
        SCOPED_TRACE("row " + std::to_string(c.row));
        EXPECT_TRUE(regionIs(normal, {0, c.row, c.lastLeftColumn, c.row}, kNormal.gradientLeft));
        EXPECT_TRUE(
            regionIs(normal, {c.firstRightColumn, c.row, normal.width - 1, c.row}, kNormal.gradientRight));
        for (int x = c.lastLeftColumn + 1; x < c.firstRightColumn; ++x) {
            EXPECT_FALSE(normal.at(x, c.row).sameRgb(kNormal.gradientLeft)) << "column " << x;
            EXPECT_FALSE(normal.at(x, c.row).sameRgb(kNormal.gradientRight)) << "column " << x;
        }
    }
}

TEST(StartButton, PressedPictureIsTheSamePixelsInItsOwnColors) {
    const BmpPicture normal = readBmp("commencer.bmp");
    const BmpPicture pressed = readBmp("commencer2.bmp");
    ASSERT_EQ(pressed.width, normal.width);
    ASSERT_EQ(pressed.height, normal.height);

    // This maps each normal color to the pressed color at the same pixel. emplace keeps the first
    // entry, so a later, different pressed color for the same normal color fails the assert.
    std::map<Color, Color> replacement;
    for (int y = 0; y < normal.height; ++y)
        for (int x = 0; x < normal.width; ++x) {
            const Color& before = normal.at(x, y);
            const Color& after = pressed.at(x, y);
            // Each pixel must play the same role under each picture's own palette.
            ASSERT_EQ(roleOf(after, kPressed), roleOf(before, kNormal)) << "at (" << x << ", " << y << ")";
            const auto [entry, added] = replacement.emplace(before, after);
            ASSERT_EQ(entry->second, after) << before << " becomes two colors, at (" << x << ", " << y << ")";
        }
    // map::at throws if a palette color never occurs in the normal picture, and gtest reports that
    // as a failure.
    EXPECT_EQ(replacement.at(kNormal.ink), kPressed.ink);
    EXPECT_EQ(replacement.at(kNormal.shade), kPressed.shade);
    EXPECT_EQ(replacement.at(kNormal.gradientLeft), kPressed.gradientLeft);
    EXPECT_EQ(replacement.at(kNormal.gradientRight), kPressed.gradientRight);
}

}  // namespace
