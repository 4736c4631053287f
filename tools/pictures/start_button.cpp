// The start button's two pictures: the word "Commencer" in relief on a leaning gradient,
// and the pressed look, the same pixels in a paler, yellower set of colors.
#include "start_button.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "text_mask.h"

namespace {

constexpr int kWidth = 200;
constexpr int kHeight = 100;

// The gradient's lines of equal color lean: it spans these columns on the first and on the last row.
constexpr double kGradientStartTop = 35, kGradientStartBottom = 6;
constexpr double kGradientSpan = 163;
// Gradient steps; the normal picture's blue falls by exactly one per step, so every step has a
// color of its own and the pressed picture can map colors one to one.
constexpr int kGradientSteps = 83;

constexpr int kCapitalHeight = 21;
constexpr int kLowerCaseHeight = 14;
constexpr int kInkLeft = 18, kInkRight = 179;
constexpr int kInkBottom = 55;  // the last row of ink, standing on the baseline
constexpr int kShadeDx = -3, kShadeDy = -1;

struct Palette {
    Rgb gradientLeft, gradientRight, ink, shade;
};
constexpr Palette kNormal{{184, 243, 255}, {197, 255, 172}, {33, 44, 46}, {119, 122, 123}};
constexpr Palette kPressed{{209, 247, 193}, {218, 255, 140}, {114, 122, 61}, {168, 171, 110}};

// What each pixel is, independent of colors: ink, relief shade, or the gradient at a step.
struct Role {
    enum Kind { Gradient, Shade, Ink } kind = Gradient;
    int step = 0;
};

TextStyle wordStyle(double pixelSize, double horizontalScale) {
    return {.families = "Liberation Serif, DejaVu Serif, serif",
            .bold = true,
            .pixelSize = pixelSize,
            .horizontalScale = horizontalScale,
            .antialias = false};
}

struct PlacedText {
    TextMask mask;
    int dx = 0, dy = 0;
    bool inkAt(int x, int y) const { return mask.coverage(x - dx, y - dy) != 0; }
    int inkRight() const { return mask.ink().right + dx; }
};

// The capital and the rest of the word are set apart, each at the size that gives its height in
// whole pixels: in a Times-like face no one size gives both a 21-pixel capital and a 14-pixel
// lower case. The rest follows the capital's advance on the same baseline.
struct Word {
    PlacedText capital, rest;
    double capitalSize, restSize;
    bool inkAt(int x, int y) const { return capital.inkAt(x, y) || rest.inkAt(x, y); }
};

constexpr const char* kCapital = "C";
constexpr const char* kRest = "ommencer";

Word setWord(double capitalSize, double restSize, double horizontalScale) {
    TextMask capital(kCapital, wordStyle(capitalSize, horizontalScale));
    TextMask rest(kRest, wordStyle(restSize, horizontalScale));
    const int capitalDx = kInkLeft - capital.ink().left;
    const int capitalDy = kInkBottom - capital.ink().bottom;
    const int advance =
        static_cast<int>(std::lround(measureInk(kCapital, wordStyle(capitalSize, horizontalScale)).advance));
    const int restDx = capitalDx + capital.originColumn() + advance - rest.originColumn();
    const int restDy = capitalDy + capital.baselineRow() - rest.baselineRow();
    return {
        {std::move(capital), capitalDx, capitalDy}, {std::move(rest), restDx, restDy}, capitalSize, restSize};
}

int inkHeight(const char* text, double pixelSize) {
    return TextMask(text, wordStyle(pixelSize, 1)).ink().height();
}

// Hinting snaps heights to whole pixels, hence searches on the rendered ink rather than computed sizes.
Word fitWord() {
    double capitalSize = 20;
    while (inkHeight(kCapital, capitalSize) < kCapitalHeight) capitalSize += 0.25;
    double restSize = capitalSize;
    while (restSize > 10 && inkHeight(kRest, restSize) > kLowerCaseHeight) restSize -= 0.25;
    if (inkHeight(kCapital, capitalSize) != kCapitalHeight || inkHeight(kRest, restSize) != kLowerCaseHeight)
        throw std::runtime_error("no size gives \"Commencer\" a 21-pixel capital and a 14-pixel lower case");

    double bestScale = 0;
    for (double scale = 0.85; scale <= 1.15; scale += 0.0025)
        if (setWord(capitalSize, restSize, scale).rest.inkRight() == kInkRight &&
            (bestScale == 0 || std::abs(scale - 1) < std::abs(bestScale - 1)))
            bestScale = scale;
    if (bestScale == 0) throw std::runtime_error("no horizontal scale fits \"Commencer\" into its columns");
    return setWord(capitalSize, restSize, bestScale);
}

const Word& word() {
    static const Word fitted = fitWord();
    return fitted;
}

int gradientStep(int x, int y) {
    const double start = kGradientStartTop + (kGradientStartBottom - kGradientStartTop) * y / (kHeight - 1);
    const double t = std::clamp((x - start) / kGradientSpan, 0.0, 1.0);
    return static_cast<int>(std::lround(t * kGradientSteps));
}

std::vector<Role> layOut() {
    std::vector<Role> roles(kWidth * kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            Role& role = roles[y * kWidth + x];
            if (word().inkAt(x, y)) role.kind = Role::Ink;
            else if (word().inkAt(x - kShadeDx, y - kShadeDy)) role.kind = Role::Shade;
            else role.step = gradientStep(x, y);
        }
    return roles;
}

std::uint8_t mix(std::uint8_t from, std::uint8_t to, int step) {
    return static_cast<std::uint8_t>(
        std::lround(from + (to - from) * static_cast<double>(step) / kGradientSteps));
}

Image paint(const std::vector<Role>& roles, const Palette& palette) {
    Image image(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const Role& role = roles[y * kWidth + x];
            Rgb color = role.kind == Role::Ink ? palette.ink : palette.shade;
            if (role.kind == Role::Gradient)
                color = {mix(palette.gradientLeft.r, palette.gradientRight.r, role.step),
                         mix(palette.gradientLeft.g, palette.gradientRight.g, role.step),
                         mix(palette.gradientLeft.b, palette.gradientRight.b, role.step)};
            image.at(x, y) = {color.r, color.g, color.b, 255};
        }
    return image;
}

}  // namespace

StartButtonPictures drawStartButton() {
    const std::vector<Role> roles = layOut();
    return {paint(roles, kNormal), paint(roles, kPressed)};
}

std::string startButtonFace() {
    return resolvedFaceName(wordStyle(word().capitalSize, 1)) + " (capital), " +
           resolvedFaceName(wordStyle(word().restSize, 1)) + " (lower case)";
}
