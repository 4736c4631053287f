// The 20 scale images: the rule, 15 ticks hanging from it and the numbers of the long ticks.
#include "scale.h"

#include <cmath>
#include <cstdlib>

#include "cairo_surface.h"
#include "text_mask.h"

namespace {

constexpr int kWidth = 720;
constexpr int kHeight = 270;

struct Band {
    int firstRow, lastRow;
    Rgb color;
};
constexpr Rgb kField{202, 215, 155};
constexpr Band kBands[] = {
    {0, 87, {241, 241, 241}},                              // where the marker stands
    {88, 88, {212, 212, 212}},                             // soft upper edge of the rule
    {89, 92, {146, 146, 146}},                             // the rule
    {93, 93, {165, 174, 136}},                             // its shadow line
    {94, 94, {196, 211, 138}}, {95, kHeight - 1, kField},  // where ticks hang and numbers stand
};

constexpr int kPositions = 15;
constexpr int kMiddlePosition = 7;  // seen face-on; every other tick shows a side towards it
constexpr int kLongPositions[] = {2, 7, 12};

struct FaceColumns {
    int first, last;
};
// Face centres step 47.64 columns from column 26, each face snapped to whole columns.
constexpr FaceColumns kFaces[kPositions] = {
    {24, 28},   {71, 76},   {118, 124}, {167, 171}, {214, 219}, {262, 266}, {310, 314}, {357, 362},
    {405, 409}, {453, 457}, {500, 505}, {548, 552}, {595, 601}, {643, 648}, {691, 695},
};

// Ticks start and end part-way into a row, so their ends are softened.
constexpr double kTickTop = 95.4;
constexpr double kOrdinaryTickBottom = 142.6;
constexpr double kLongTickBottom = 174.6;
// Side face and its shade are each this wide at the outermost ticks, narrowing to nothing at the middle one.
constexpr double kOutermostSideWidth = 2.0;

constexpr Rgb kOrdinaryFace{241, 84, 191};
constexpr Rgb kLongFace{255, 65, 147};
constexpr Rgb kSideLeftOfMiddle{158, 55, 125};
constexpr Rgb kSideRightOfMiddle{89, 31, 70};
constexpr Rgb kLongSide{215, 55, 124};
constexpr Rgb kSideShade{180, 180, 115};

constexpr Rgb kLabelInk{61, 116, 40};
constexpr double kDigitHeight = 38;
constexpr double kDigitAdvance = 26;
constexpr double kLabelInkBottom = 230.6;  // the round digits' lowest ink falls in row 230

struct LabelSlot {
    int position;
    int inkLeft;  // the label's first ink column, whatever its number of digits
};
constexpr LabelSlot kLabelSlots[] = {{2, 98}, {7, 336}, {12, 573}};

bool isLong(int position) {
    for (int p : kLongPositions)
        if (p == position) return true;
    return false;
}

// On "1p" the number 1 stands at position 3 and the first three positions stay empty.
int firstTickPosition(int firstNumber) { return firstNumber == 1 ? 3 : 0; }

int numberAt(int firstNumber, int position) {
    return firstNumber + position - firstTickPosition(firstNumber);
}

void drawTick(cairo_t* cr, int position) {
    const bool longTick = isLong(position);
    const FaceColumns face = kFaces[position];
    const double bottom = longTick ? kLongTickBottom : kOrdinaryTickBottom;
    const double height = bottom - kTickTop;

    const int distance = std::abs(position - kMiddlePosition);
    if (distance > 0) {
        const double width = kOutermostSideWidth * distance / (kPositions / 2);
        const bool sideOnRight = position < kMiddlePosition;
        const Rgb side = longTick ? kLongSide : sideOnRight ? kSideLeftOfMiddle : kSideRightOfMiddle;
        // Shade first over the whole span, then the side face over its inner half.
        if (sideOnRight) {
            fillRectangle(cr, face.last + 1, kTickTop, 2 * width, height, kSideShade);
            fillRectangle(cr, face.last + 1, kTickTop, width, height, side);
        } else {
            fillRectangle(cr, face.first - 2 * width, kTickTop, 2 * width, height, kSideShade);
            fillRectangle(cr, face.first - width, kTickTop, width, height, side);
        }
    }
    fillRectangle(cr, face.first, kTickTop, face.last - face.first + 1, height,
                  longTick ? kLongFace : kOrdinaryFace);
}

const TextStyle& labelStyle() {
    static const TextStyle style = [] {
        TextStyle s{.families = "Liberation Serif, DejaVu Serif, serif", .pixelSize = 100};
        s.pixelSize *= kDigitHeight / measureInk("0123456789", s).height();
        s.letterSpacing = kDigitAdvance - measureInk("0", s).advance;
        return s;
    }();
    return style;
}

void drawLabel(cairo_t* cr, int number, int inkLeft) {
    const double baseline = kLabelInkBottom - measureInk("0123456789", labelStyle()).bottom;
    const double baselineRow = std::floor(baseline);
    const TextMask label(std::to_string(number), labelStyle(), baseline - baselineRow);
    label.paint(cr, kLabelInk, inkLeft - label.ink().left,
                static_cast<int>(baselineRow) - label.baselineRow());
}

}  // namespace

std::vector<int> scaleStarts() {
    std::vector<int> starts{1};
    for (int n = 3; n <= 93; n += 5) starts.push_back(n);
    return starts;
}

std::string scaleImageName(int firstNumber) { return std::to_string(firstNumber) + "p"; }

std::string scaleLabelFace() { return resolvedFaceName(labelStyle()); }

Image drawScaleImage(int firstNumber) {
    SurfacePtr surface = createSurface(CAIRO_FORMAT_RGB24, kWidth, kHeight);
    ContextPtr context = createContext(surface.get());
    cairo_t* cr = context.get();

    for (const Band& band : kBands)
        fillRectangle(cr, 0, band.firstRow, kWidth, band.lastRow - band.firstRow + 1, band.color);
    for (int p = firstTickPosition(firstNumber); p < kPositions; ++p) drawTick(cr, p);
    for (const LabelSlot& slot : kLabelSlots)
        if (slot.position >= firstTickPosition(firstNumber))
            drawLabel(cr, numberAt(firstNumber, slot.position), slot.inkLeft);

    return imageFromSurface(surface.get());
}
