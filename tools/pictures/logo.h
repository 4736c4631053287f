// The maker's logo: a small graduated scale with its marker on a light lavender border.
// The logo picture and the icon show these same pixels.
#pragma once

#include "image.h"

Image drawLogo();
