// The placeholder that the scale image control holds until a first scale is loaded:
// a thin square frame with its diagonals and a ball at the centre, on black (the transparent color).
#pragma once

#include "image.h"

inline constexpr Rgb kPlaceholderTransparent{0, 0, 0};

Image drawPlaceholder();
