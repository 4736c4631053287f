// The start button's two pictures: the word "Commencer" in relief on a leaning gradient,
// and the pressed look, the same pixels in a paler, yellower set of colors.
#pragma once

#include <string>

#include "image.h"

struct StartButtonPictures {
    Image normal;   // "commencer"
    Image pressed;  // "commencer2"
};

StartButtonPictures drawStartButton();

// The face the word is set in, as fontconfig resolved it.
std::string startButtonFace();
