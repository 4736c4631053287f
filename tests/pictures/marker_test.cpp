// The marker: on the scale's top-band grey, a dark bar, a two-tone triangle and a capsule
// whose point ends on row 75 at the picture's vertical centre line.
#include <gtest/gtest.h>

#include "pixel_checks.h"

namespace {

constexpr Color kBackground{241, 241, 241};

TEST(Marker, RegionsHaveTheirColors) {
    struct Case {
        const char* what;
        Region region;
        Color color;
        int tolerance;
    };
    const Case cases[] = {
        {"rows above the bar", {0, 0, 65, 2}, kBackground, 0},
        {"dark bar", {0, 3, 63, 4}, {89, 89, 89}, 4},
        {"right of the bar", {64, 3, 65, 4}, kBackground, 0},
        {"triangle's left half", {2, 6, 14, 8}, {130, 149, 238}, 0},
        {"triangle's right half", {50, 6, 62, 8}, {200, 212, 252}, 4},
        {"capsule's lower part", {35, 60, 37, 66}, {255, 82, 135}, 4},
        {"capsule's upper end", {31, 24, 34, 24}, {97, 31, 51}, 16},
        {"rows below the point", {0, 76, 65, 77}, kBackground, 0},
    };
    const PngPicture marker = readPng("marker.png");
    for (const Case& c : cases) EXPECT_TRUE(regionIs(marker, c.region, c.color, c.tolerance)) << c.what;
}

TEST(Marker, PointCoversColumns29To36OfRow75) {
    const PngPicture marker = readPng("marker.png");
    for (int x = 0; x < marker.width; ++x)
        EXPECT_EQ(marker.at(x, 75) != kBackground, x >= 29 && x <= 36)
            << "column " << x << " is " << marker.at(x, 75);
}

}  // namespace
