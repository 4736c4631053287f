// Scale images: the numbers under the long ticks, found by their ink. Each starts at its slot's
// column whatever its number of digits, stands on the same rows, and the same number looks the
// same wherever it is printed.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "pixel_checks.h"
#include "scale_test_support.h"

namespace {

// Columns of ink a label may take, by its number of digits.
struct InkWidth {
    int least, most;
};
InkWidth inkWidthFor(int number) {
    if (number < 10) return {21, 24};
    if (number < 100) return {46, 54};
    return {73, 75};
}

struct Label {
    int number = 0, position = 0;
    int left = 0, top = 0, right = -1, bottom = -1;  // ink box, inclusive
    std::vector<Color> ink;                          // the pixels of the ink box, row by row
};

// The ink of the label under a slot: every pixel that is not field color, below the ticks.
Label findLabel(const PngPicture& png, const LabelSlot& slot, int number) {
    Label label{number, slot.position, kScaleWidth, kScaleHeight, -1, -1, {}};
    for (int y = 176; y < kScaleHeight; ++y)
        for (int x = slot.firstInkColumn - 20; x < slot.firstInkColumn + kLabelBoxWidth + 20; ++x)
            if (!png.at(x, y).sameRgb(kFieldColor)) {
                label.left = std::min(label.left, x);
                label.right = std::max(label.right, x);
                label.top = std::min(label.top, y);
                label.bottom = std::max(label.bottom, y);
            }
    for (int y = label.top; y <= label.bottom; ++y)
        for (int x = label.left; x <= label.right; ++x) label.ink.push_back(png.at(x, y));
    return label;
}

// Every label printed on every scale image, with the number it must show.
std::vector<Label> allLabels() {
    std::vector<Label> labels;
    for (const ScaleImage& image : allScaleImages()) {
        const PngPicture png = readPng(image.name + ".png");
        for (const LabelSlot& slot : kLabelSlots)
            if (slot.position >= image.firstTick)
                labels.push_back(findLabel(png, slot, image.numberAt(slot.position)));
    }
    return labels;
}

bool isInkBlend(const Color& c) {
    auto between = [](int v, int a, int b) { return v >= std::min(a, b) && v <= std::max(a, b); };
    return between(c.r, kFieldColor.r, kLabelColor.r) && between(c.g, kFieldColor.g, kLabelColor.g) &&
           between(c.b, kFieldColor.b, kLabelColor.b);
}

class ScaleLabels : public EachScaleImage {};

TEST_P(ScaleLabels, InkStartsAtTheSlotColumnAndStandsOnRows192To230) {
    const ScaleImage& image = GetParam();
    const PngPicture png = read();
    for (const LabelSlot& slot : kLabelSlots) {
        if (slot.position < image.firstTick) continue;
        const int number = image.numberAt(slot.position);
        SCOPED_TRACE("label " + std::to_string(number) + " under position " + std::to_string(slot.position));
        const Label label = findLabel(png, slot, number);
        ASSERT_GE(label.right, label.left) << "no label found";

        EXPECT_GE(label.left, slot.firstInkColumn);
        EXPECT_LE(label.left, slot.lastFirstInkColumn);
        const int width = label.right - label.left + 1;
        EXPECT_GE(width, inkWidthFor(number).least);
        EXPECT_LE(width, inkWidthFor(number).most);

        EXPECT_GE(label.top, 192);
        EXPECT_LE(label.top, 193);
        EXPECT_EQ(label.bottom, 230);
        for (int y = label.top + 1; y < label.bottom; ++y) {
            bool solid = false;
            for (int x = label.left; x <= label.right; ++x)
                solid = solid || png.at(x, y).sameRgb(kLabelColor);
            EXPECT_TRUE(solid) << "row " << y << " has no pixel of full ink";
        }
        const auto stray = std::find_if_not(label.ink.begin(), label.ink.end(), isInkBlend);
        EXPECT_TRUE(stray == label.ink.end()) << *stray << " is not the ink anti-aliased into the field";
    }
}

INSTANTIATE_FOR_EACH_SCALE_IMAGE(ScaleLabels);

TEST(ScaleLabelsTogether, TwoDigitLabelsStandCentredUnderTheirTick) {
    for (const Label& label : allLabels()) {
        if (label.number < 10 || label.number >= 100) continue;
        const TickColumns& tick = kTicks[label.position];
        EXPECT_NEAR((label.left + label.right) / 2.0, (tick.faceFirst + tick.faceLast) / 2.0, 4)
            << "label " << label.number;
    }
}

TEST(ScaleLabelsTogether, SameNumberSamePictureOtherNumberOtherPicture) {
    std::map<int, std::vector<Label>> byNumber;
    for (Label& label : allLabels()) byNumber[label.number].push_back(std::move(label));
    ASSERT_EQ(byNumber.size(), 21u) << "the labels are 5, 10, ..., 105";

    for (const auto& [number, labels] : byNumber)
        for (const Label& other : labels) {
            EXPECT_EQ(other.right - other.left, labels.front().right - labels.front().left)
                << "label " << number;
            EXPECT_EQ(other.ink, labels.front().ink)
                << "label " << number << " differs from one image to another";
        }
    for (auto a = byNumber.begin(); a != byNumber.end(); ++a)
        for (auto b = std::next(a); b != byNumber.end(); ++b)
            EXPECT_NE(a->second.front().ink, b->second.front().ink)
                << "labels " << a->first << " and " << b->first;
}

}  // namespace
