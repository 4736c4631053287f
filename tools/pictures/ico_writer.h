// Icon encoding: an ICO file holding one opaque 32-bit image (BMP form, no PNG inside).
#pragma once

#include <cstdint>
#include <vector>

#include "image.h"

// Every alpha is written as 255 and the AND mask is all zero, whatever the image's alpha.
std::vector<std::uint8_t> encodeIco(const Image& image);
