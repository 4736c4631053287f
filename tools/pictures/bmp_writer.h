// Windows bitmap encoding: 24-bit uncompressed BMP files, and the 40-byte information header
// that icons reuse.
#pragma once

#include <cstdint>
#include <vector>

#include "image.h"

// 72 dots per inch.
inline constexpr std::uint32_t kPixelsPerMetre = 2835;

// BITMAPINFOHEADER with no compression; a positive height means rows are stored bottom-up.
void appendInfoHeader(std::vector<std::uint8_t>& out, int width, int height, int bitsPerPixel,
                      std::uint32_t imageBytes, std::uint32_t pixelsPerMetre);

// The whole file: 14-byte file header, information header, bottom-up BGR rows padded to 4 bytes.
std::vector<std::uint8_t> encodeBmp(const Image& image);
