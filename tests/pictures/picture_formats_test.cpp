// File formats of every committed picture: PNG header and chunk values, BMP header fields.
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cctype>
#include <optional>

#include "picture_reader.h"
#include "scale_geometry.h"

namespace {

// Turns a file name into a gtest parameter name by making every non-alphanumeric character an
// underscore, so "marker.png" becomes "marker_png". A name that begins with a digit gets "scale"
// in front of it.
std::string testName(std::string name) {
    std::replace_if(
        name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return std::isdigit(static_cast<unsigned char>(name[0])) ? "scale" + name : name;
}

struct PngCase {
    std::string name;
    int width, height, colorType;
    bool gammaAndSignificantBits;           // required gAMA 1/2.2 and sBIT 8,8,8,8
    std::optional<Color> transparentColor;  // tRNS, or none at all
};

std::vector<PngCase> pngCases() {
    std::vector<PngCase> cases;
    // One case per scale image. All of them share the scale's size and RGBA type and must have
    // gAMA and sBIT, so the list grows with allScaleImages.
    for (const ScaleImage& image : allScaleImages())
        cases.push_back(
            {image.name + ".png", kScaleWidth, kScaleHeight, PNG_COLOR_TYPE_RGB_ALPHA, true, std::nullopt});
    cases.push_back({"marker.png", 66, 78, PNG_COLOR_TYPE_RGB, false, std::nullopt});
    cases.push_back({"placeholder.png", 100, 100, PNG_COLOR_TYPE_RGB, false, Color{0, 0, 0}});
    return cases;
}

// Lets gtest print a case by its file name rather than dumping the struct's bytes.
void PrintTo(const PngCase& c, std::ostream* out) { *out << c.name; }

class PngFormat : public testing::TestWithParam<PngCase> {};

TEST_P(PngFormat, HeaderAndChunksAreTheOnesAskedFor) {
    const PngCase& expected = GetParam();
    const PngPicture png = readPng(expected.name);
    EXPECT_EQ(png.width, expected.width);
    EXPECT_EQ(png.height, expected.height);
    EXPECT_EQ(png.bitDepth, 8);
    EXPECT_EQ(png.colorType, expected.colorType);
    EXPECT_EQ(png.interlace, PNG_INTERLACE_NONE);
    if (expected.gammaAndSignificantBits) {
        // 45455 is 1/2.2 in the gAMA unit of 1/100000, rounded from 45454.5.
        EXPECT_EQ(png.gamma, 45455u);
        EXPECT_EQ(png.significantBits, (std::array<int, 4>{8, 8, 8, 8}));
    }
    // This is checked in every case. A picture meant to have no tRNS fails if it has one, and the
    // placeholder fails if its black transparent colour is missing.
    EXPECT_EQ(png.transparentColor, expected.transparentColor);
}

INSTANTIATE_TEST_SUITE_P(Resources, PngFormat, testing::ValuesIn(pngCases()),
                         [](const auto& info) { return testName(info.param.name); });

struct BmpCase {
    std::string name;
    int width, height;
};

void PrintTo(const BmpCase& c, std::ostream* out) { *out << c.name; }

class BmpFormat : public testing::TestWithParam<BmpCase> {};

TEST_P(BmpFormat, IsUncompressed24BitBottomUpAt72Dpi) {
    const BmpCase& expected = GetParam();
    const BmpPicture bmp = readBmp(expected.name);
    const BmpHeader& h = bmp.header;
    // Each row of 3-byte pixels is padded to a multiple of 4 bytes. 200 pixels give 600 bytes
    // unchanged, and 126 pixels give 378 bytes, rounded up to 380.
    const std::uint32_t rowBytes = (static_cast<std::uint32_t>(expected.width) * 3 + 3) / 4 * 4;
    EXPECT_EQ(h.signature, "BM");
    EXPECT_EQ(h.fileSize, bmp.fileBytes);
    // The pixels follow the 14-byte file header and the 40-byte information header directly, with
    // no palette in between.
    EXPECT_EQ(h.pixelOffset, 14u + 40u);
    EXPECT_EQ(h.infoSize, 40u);
    EXPECT_EQ(h.width, expected.width);
    EXPECT_EQ(h.height, expected.height) << "a positive height stores rows bottom-up";
    EXPECT_EQ(h.planes, 1);
    EXPECT_EQ(h.bitsPerPixel, 24);
    EXPECT_EQ(h.compression, 0u);
    EXPECT_EQ(h.imageSize, rowBytes * expected.height);
    EXPECT_EQ(h.fileSize, h.pixelOffset + rowBytes * expected.height);
    // 2835 pixels per metre is about 72 per inch (72 / 0.0254 ≈ 2834.6).
    EXPECT_EQ(h.xPixelsPerMetre, 2835);
    EXPECT_EQ(h.yPixelsPerMetre, 2835);
}

INSTANTIATE_TEST_SUITE_P(Resources, BmpFormat,
                         testing::Values(BmpCase{"commencer.bmp", 200, 100},
                                         BmpCase{"commencer2.bmp", 200, 100}, BmpCase{"logo.bmp", 126, 126}),
                         [](const auto& info) { return testName(info.param.name); });

}  // namespace
