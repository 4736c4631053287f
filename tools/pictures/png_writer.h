// PNG encoding with libpng: 8 bits per channel, not interlaced, with the optional chunks a picture needs.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "image.h"

struct PngFormat {
    bool withAlpha = false;                    // RGBA rather than RGB
    bool withGammaAndSignificantBits = false;  // gAMA of 1/2.2 and sBIT of 8 per channel
    std::optional<Rgb> transparentColor;       // tRNS, for an RGB picture
};

std::vector<std::uint8_t> encodePng(const Image& image, const PngFormat& format);
