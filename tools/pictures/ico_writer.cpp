// Icon encoding: an ICO file holding one opaque 32-bit image (BMP form, no PNG inside).
#include "ico_writer.h"

#include <stdexcept>

#include "bmp_writer.h"
#include "byte_order.h"

namespace {
constexpr std::uint32_t kDirectoryBytes = 6;
constexpr std::uint32_t kEntryBytes = 16;
constexpr std::uint32_t kInfoHeaderBytes = 40;
}  // namespace

std::vector<std::uint8_t> encodeIco(const Image& image) {
    if (image.width() > 256 || image.height() > 256)
        throw std::invalid_argument("an icon is at most 256 pixels wide");

    const auto width = static_cast<std::uint32_t>(image.width());
    const auto height = static_cast<std::uint32_t>(image.height());
    const std::uint32_t colorBytes = width * height * 4;
    const std::uint32_t maskRowBytes = (width + 31) / 32 * 4;
    const std::uint32_t maskBytes = maskRowBytes * height;
    const std::uint32_t imageBytes = kInfoHeaderBytes + colorBytes + maskBytes;

    std::vector<std::uint8_t> out;
    out.reserve(kDirectoryBytes + kEntryBytes + imageBytes);
    appendU16(out, 0);  // reserved
    appendU16(out, 1);  // type: icon
    appendU16(out, 1);  // one image

    out.push_back(static_cast<std::uint8_t>(width & 0xff));  // 256 is written as 0
    out.push_back(static_cast<std::uint8_t>(height & 0xff));
    out.push_back(0);   // no palette
    out.push_back(0);   // reserved
    appendU16(out, 1);  // planes
    appendU16(out, 32);
    appendU32(out, imageBytes);
    appendU32(out, kDirectoryBytes + kEntryBytes);

    // The height in the header counts the color rows and the mask rows together.
    appendInfoHeader(out, image.width(), image.height() * 2, 32, colorBytes + maskBytes, 0);
    for (int y = image.height() - 1; y >= 0; --y)
        for (int x = 0; x < image.width(); ++x) {
            const Rgba& p = image.at(x, y);
            out.insert(out.end(), {p.b, p.g, p.r, std::uint8_t{255}});
        }
    out.resize(out.size() + maskBytes, 0);
    return out;
}
