// Plain top-down pixel buffers: what every drawing step hands to the file writers.
#pragma once

#include <cstdint>
#include <vector>

// Three 8-bit channels, black by default; equality compares every channel.
struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

// Defaults to opaque black; rgb() drops the alpha.
struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
    Rgb rgb() const { return {r, g, b}; }
    bool operator==(const Rgba&) const = default;
};

class Image {
public:
    // Every pixel starts as fill. The sizes are not checked.
    Image(int width, int height, Rgba fill = {})
        : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height, fill) {}

    int width() const { return width_; }
    int height() const { return height_; }
    // Row-major, top row first. With width 10, pixel (3, 2) is index 2 * 10 + 3 = 23. No bounds
    // are checked.
    Rgba& at(int x, int y) { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
    const Rgba& at(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }

private:
    int width_;
    int height_;
    std::vector<Rgba> pixels_;
};
