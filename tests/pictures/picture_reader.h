// Reads the committed pictures back from the resources folder: PNG through libpng (pixels and
// the chunk values), BMP and ICO by their header fields and stored pixels.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

struct Color {
    int r = 0, g = 0, b = 0, a = 255;
    bool sameRgb(const Color& o) const { return r == o.r && g == o.g && b == o.b; }
    bool operator==(const Color&) const = default;
    auto operator<=>(const Color&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Color& c);

// Pixels stored top-down, whatever the file's own row order.
struct Pixels {
    int width = 0, height = 0;
    std::vector<Color> pixels;
    const Color& at(int x, int y) const { return pixels.at(static_cast<std::size_t>(y) * width + x); }
};

struct PngPicture : Pixels {
    int bitDepth = 0, colorType = 0, interlace = 0;
    std::optional<std::uint32_t> gamma;                 // gAMA, in units of 1/100000
    std::optional<std::array<int, 4>> significantBits;  // sBIT red, green, blue, alpha
    std::optional<Color> transparentColor;              // tRNS of an RGB picture
};

// The 14-byte file header and the 40-byte information header fields.
struct BmpHeader {
    std::string signature;
    std::uint32_t fileSize = 0, pixelOffset = 0;
    std::uint32_t infoSize = 0;
    std::int32_t width = 0, height = 0;
    int planes = 0, bitsPerPixel = 0;
    std::uint32_t compression = 0, imageSize = 0;
    std::int32_t xPixelsPerMetre = 0, yPixelsPerMetre = 0;
};

struct BmpPicture : Pixels {
    BmpHeader header;
    std::size_t fileBytes = 0;
};

struct IcoPicture : Pixels {
    int reserved = 0, type = 0, count = 0;
    int entryWidth = 0, entryHeight = 0, entryPlanes = 0, entryBitCount = 0;
    std::uint32_t entryBytes = 0, entryOffset = 0;
    std::int32_t headerSize = 0, headerWidth = 0, headerHeight = 0;
    int headerBitCount = 0;
    std::uint32_t headerCompression = 0;
    std::vector<std::uint8_t> andMask;
    std::size_t fileBytes = 0;
};

// Each takes a file name inside the resources folder and throws if it is missing or malformed.
PngPicture readPng(const std::string& name);
BmpPicture readBmp(const std::string& name);
IcoPicture readIco(const std::string& name);
