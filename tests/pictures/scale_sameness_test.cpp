// Scale images: apart from the labels and the empty start of "1p", all 20 are one picture.
#include <gtest/gtest.h>

#include "scale_test_support.h"

namespace {

class ScaleSameness : public EachScaleImage {};

TEST_P(ScaleSameness, MatchesTheOthersOutsideLabelsAndMissingTicks) {
    const PngPicture reference = readPng("3p.png");
    const PngPicture png = read();
    ASSERT_EQ(png.width, reference.width);
    ASSERT_EQ(png.height, reference.height);
    const bool missingTicks = GetParam().firstTick > 0;
    for (int y = 0; y < png.height; ++y)
        for (int x = 0; x < png.width; ++x) {
            if (inLabelBox(x, y) || (missingTicks && x < kEmptyColumnsOfFirstImage && y >= kFieldTop))
                continue;
            ASSERT_EQ(png.at(x, y), reference.at(x, y)) << "at (" << x << ", " << y << ")";
        }
}

INSTANTIATE_FOR_EACH_SCALE_IMAGE(ScaleSameness);

}  // namespace
