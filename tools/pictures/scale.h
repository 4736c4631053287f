// The 20 scale images: the rule, 15 ticks hanging from it and the numbers of the long ticks.
#pragma once

#include <string>
#include <vector>

#include "image.h"

// First numbers of the scale images, in index order: 1, 3, 8, 13, ..., 93.
std::vector<int> scaleStarts();

// "1p" for 1, "93p" for 93.
std::string scaleImageName(int firstNumber);

Image drawScaleImage(int firstNumber);

// The face the labels are set in, as fontconfig resolved it.
std::string scaleLabelFace();
