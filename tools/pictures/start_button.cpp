// The start button's two pictures: the word "Commencer" in relief on a leaning gradient,
// and the pressed look, the same pixels in a paler, yellower set of colours.
#include "start_button.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "text_mask.h"

namespace {

constexpr int kWidth = 200;
constexpr int kHeight = 100;

// The gradient's lines of equal colour lean: it spans these columns on the first and on the last row.
constexpr double kGradientStartTop = 35, kGradientStartBottom = 6;
constexpr double kGradientSpan = 163;
// Gradient steps; the normal picture's blue falls by exactly one per step, so every step has a
// colour of its own and the pressed picture can map colours one to one.
constexpr int kGradientSteps = 83;

constexpr int kCapitalHeight = 21;
constexpr int kInkLeft = 18, kInkRight = 179;
constexpr int kInkBottom = 55;  // baseline row
constexpr int kShadeDx = -3, kShadeDy = -1;

struct Palette {
  Rgb gradientLeft, gradientRight, ink, shade;
};
constexpr Palette kNormal{{184, 243, 255}, {197, 255, 172}, {33, 44, 46}, {119, 122, 123}};
constexpr Palette kPressed{{209, 247, 193}, {218, 255, 140}, {114, 122, 61}, {168, 171, 110}};

// What each pixel is, independent of colours: ink, relief shade, or the gradient at a step.
struct Role {
  enum Kind { Gradient, Shade, Ink } kind = Gradient;
  int step = 0;
};

TextStyle wordStyleAt(double pixelSize, double horizontalScale) {
  return {.families = "Liberation Serif, DejaVu Serif, serif",
          .bold = true,
          .pixelSize = pixelSize,
          .horizontalScale = horizontalScale,
          .antialias = false};
}

// The word has no ascender or descender beyond its capital, so its ink height is the capital height.
// Hinting snaps sizes, hence a search on the rendered ink rather than a computed size.
const TextStyle& wordStyle() {
  static const TextStyle style = [] {
    double size = 20;
    while (TextMask("Commencer", wordStyleAt(size, 1)).ink().height() < kCapitalHeight) size += 0.25;
    if (TextMask("Commencer", wordStyleAt(size, 1)).ink().height() != kCapitalHeight)
      throw std::runtime_error("no size gives \"Commencer\" a capital height of 21 pixels");

    const int wanted = kInkRight - kInkLeft + 1;
    double bestScale = 0;
    for (double scale = 0.85; scale <= 1.15; scale += 0.0025) {
      const int width = TextMask("Commencer", wordStyleAt(size, scale)).ink().width();
      if (width == wanted && (bestScale == 0 || std::abs(scale - 1) < std::abs(bestScale - 1))) bestScale = scale;
    }
    if (bestScale == 0) throw std::runtime_error("no horizontal scale fits \"Commencer\" into its columns");
    return wordStyleAt(size, bestScale);
  }();
  return style;
}

int gradientStep(int x, int y) {
  const double start = kGradientStartTop + (kGradientStartBottom - kGradientStartTop) * y / (kHeight - 1);
  const double t = std::clamp((x - start) / kGradientSpan, 0.0, 1.0);
  return static_cast<int>(std::lround(t * kGradientSteps));
}

std::vector<Role> layOut() {
  const TextMask word("Commencer", wordStyle());
  const int dx = kInkLeft - word.ink().left;
  const int dy = kInkBottom - word.ink().bottom;

  std::vector<Role> roles(kWidth * kHeight);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      Role& role = roles[y * kWidth + x];
      if (word.coverage(x - dx, y - dy) != 0)
        role.kind = Role::Ink;
      else if (word.coverage(x - dx - kShadeDx, y - dy - kShadeDy) != 0)
        role.kind = Role::Shade;
      else
        role.step = gradientStep(x, y);
    }
  return roles;
}

std::uint8_t mix(std::uint8_t from, std::uint8_t to, int step) {
  return static_cast<std::uint8_t>(std::lround(from + (to - from) * static_cast<double>(step) / kGradientSteps));
}

Image paint(const std::vector<Role>& roles, const Palette& palette) {
  Image image(kWidth, kHeight);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const Role& role = roles[y * kWidth + x];
      Rgb colour = role.kind == Role::Ink ? palette.ink : palette.shade;
      if (role.kind == Role::Gradient)
        colour = {mix(palette.gradientLeft.r, palette.gradientRight.r, role.step),
                  mix(palette.gradientLeft.g, palette.gradientRight.g, role.step),
                  mix(palette.gradientLeft.b, palette.gradientRight.b, role.step)};
      image.at(x, y) = {colour.r, colour.g, colour.b, 255};
    }
  return image;
}

}  // namespace

StartButtonPictures drawStartButton() {
  const std::vector<Role> roles = layOut();
  return {paint(roles, kNormal), paint(roles, kPressed)};
}

std::string startButtonFace() { return resolvedFaceName(wordStyle()); }
