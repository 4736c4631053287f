// The placeholder: a frame, its diagonals and a ball, on black, the picture's transparent color.
#include <gtest/gtest.h>

#include "pixel_checks.h"

namespace {

// Each case names one pixel and says whether its RGB must equal the picture's transparent color. A
// failing case reports its label, its coordinates and the color it found, so the feature that
// moved is plain at once.
TEST(Placeholder, DrawsFrameDiagonalsAndBallOnTransparentBlack) {
    struct Case {
        const char* what;
        int x, y;
        bool transparent;
    };
    const Case cases[] = {
        {"corner", 0, 0, true},
        {"corner", 99, 99, true},
        {"outside the frame", 5, 50, true},
        {"inside the frame", 30, 50, true},
        {"frame", 50, 10, false},
        {"frame", 89, 50, false},
        {"diagonal", 25, 25, false},
        {"diagonal", 74, 25, false},
        {"ball", 50, 57, false},
        {"ball", 43, 50, false},
    };
    const PngPicture placeholder = readPng("placeholder.png");
    // This is an ASSERT rather than an EXPECT because every case below dereferences the optional,
    // so a picture without a transparent color must stop the test here.
    ASSERT_TRUE(placeholder.transparentColor.has_value());
    for (const Case& c : cases)
        EXPECT_EQ(placeholder.at(c.x, c.y).sameRgb(*placeholder.transparentColor), c.transparent)
            << c.what << " at (" << c.x << ", " << c.y << ") is " << placeholder.at(c.x, c.y);
}

}  // namespace
