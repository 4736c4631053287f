// What the scale images must show: image names and numbers, bands, tick columns and label slots,
// as the exercise's design fixes them, for the tests that read the committed scale images.
#pragma once

#include <string>
#include <vector>

#include "picture_reader.h"

inline constexpr int kScaleWidth = 720;
inline constexpr int kScaleHeight = 270;
inline constexpr int kFieldTop = 95;
inline constexpr Color kFieldColor{202, 215, 155};
inline constexpr Color kLabelColor{61, 116, 40};

struct ScaleImage {
    std::string name;
    int firstNumber;
    int firstTick;  // the first position that has a tick: 3 on "1p", 0 elsewhere
    int numberAt(int position) const { return firstNumber + position - firstTick; }
};

inline void PrintTo(const ScaleImage& image, std::ostream* out) { *out << '"' << image.name << '"'; }

inline std::vector<ScaleImage> allScaleImages() {
    std::vector<ScaleImage> images{{"1p", 1, 3}};
    for (int n = 3; n <= 93; n += 5) images.push_back({std::to_string(n) + "p", n, 0});
    return images;
}

inline constexpr int kPositions = 15;

struct TickColumns {
    int faceFirst, faceLast;    // on row 120
    int wholeFirst, wholeLast;  // face, side face, shade and anti-aliasing
};
inline constexpr TickColumns kTicks[kPositions] = {
    {24, 28, 23, 33},     {71, 76, 71, 80},     {118, 124, 117, 127}, {167, 171, 166, 174},
    {214, 219, 213, 221}, {262, 266, 261, 268}, {310, 314, 309, 315}, {357, 362, 356, 363},
    {405, 409, 404, 410}, {453, 457, 451, 458}, {500, 505, 498, 505}, {548, 552, 545, 553},
    {595, 601, 592, 602}, {643, 648, 639, 648}, {691, 695, 686, 696},
};

inline bool isLongTick(int position) { return position == 2 || position == 7 || position == 12; }
inline int lastFullTickRow(int position) { return isLongTick(position) ? 173 : 141; }

struct LabelSlot {
    int position;
    int firstInkColumn, lastFirstInkColumn;  // where the ink may begin
};
inline constexpr LabelSlot kLabelSlots[] = {{2, 98, 98}, {7, 336, 336}, {12, 573, 574}};

// Room that any label of a slot may take; outside it and the ticks the field is flat.
inline constexpr int kLabelBoxWidth = 76;
inline constexpr int kLabelTopRow = 192;
inline constexpr int kLabelBottomRow = 230;

inline bool inLabelBox(int x, int y) {
    if (y < kLabelTopRow || y > kLabelBottomRow) return false;
    for (const LabelSlot& slot : kLabelSlots)
        if (x >= slot.firstInkColumn && x < slot.firstInkColumn + kLabelBoxWidth) return true;
    return false;
}

inline bool inTick(int x, int y) {
    for (int p = 0; p < kPositions; ++p)
        if (x >= kTicks[p].wholeFirst && x <= kTicks[p].wholeLast && y >= kFieldTop &&
            y <= lastFullTickRow(p) + 1)
            return true;
    return false;
}

// Columns left of "1p"'s first tick, where positions 0 to 2 show nothing.
inline constexpr int kEmptyColumnsOfFirstImage = 166;
