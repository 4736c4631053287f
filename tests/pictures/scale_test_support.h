// Shared by the scale image tests: one test instance per scale image, named after it.
#pragma once

#include <gtest/gtest.h>

#include "picture_reader.h"
#include "scale_geometry.h"

class EachScaleImage : public testing::TestWithParam<ScaleImage> {
protected:
    PngPicture read() const { return readPng(GetParam().name + ".png"); }
};

inline std::string scaleTestName(const testing::TestParamInfo<ScaleImage>& info) {
    return "scale" + info.param.name;
}

#define INSTANTIATE_FOR_EACH_SCALE_IMAGE(suite) \
    INSTANTIATE_TEST_SUITE_P(Resources, suite, testing::ValuesIn(allScaleImages()), scaleTestName)
