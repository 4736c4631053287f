// Region checks over decoded pictures that stop at, and name, the first pixel that differs.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "picture_reader.h"

struct Region {
    int firstColumn, firstRow, lastColumn, lastRow;  // inclusive
};

inline bool near(const Color& a, const Color& b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

// Every pixel of the region, except those skip() names, has the color (RGB) within the tolerance.
inline testing::AssertionResult regionIs(const Pixels& picture, Region region, Color color, int tolerance = 0,
                                         const std::function<bool(int, int)>& skip = {}) {
    for (int y = region.firstRow; y <= region.lastRow; ++y)
        for (int x = region.firstColumn; x <= region.lastColumn; ++x) {
            if (skip && skip(x, y)) continue;
            if (!near(picture.at(x, y), color, tolerance))
                return testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is "
                                                   << picture.at(x, y) << ", expected " << color;
        }
    return testing::AssertionSuccess();
}
