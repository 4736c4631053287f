// Windows bitmap encoding: 24-bit uncompressed BMP files and the 40-byte information header.
#include "bmp_writer.h"

#include "byte_order.h"

namespace {
// The file header is 14 bytes: the two letters "BM", then three 32-bit fields for the file size, a
// reserved word and the offset of the pixels.
constexpr std::uint32_t kFileHeaderBytes = 14;
constexpr std::uint32_t kInfoHeaderBytes = 40;
}  // namespace

// Writes exactly 40 bytes: eight 32-bit fields and two 16-bit fields. Width and height are cast to
// unsigned 32 bits as they are.
void appendInfoHeader(std::vector<std::uint8_t>& out, int width, int height, int bitsPerPixel,
                      std::uint32_t imageBytes, std::uint32_t pixelsPerMetre) {
    appendU32(out, kInfoHeaderBytes);
    appendU32(out, static_cast<std::uint32_t>(width));
    appendU32(out, static_cast<std::uint32_t>(height));
    appendU16(out, 1);  // planes
    appendU16(out, static_cast<std::uint16_t>(bitsPerPixel));
    appendU32(out, 0);  // BI_RGB: uncompressed
    appendU32(out, imageBytes);
    appendU32(out, pixelsPerMetre);
    appendU32(out, pixelsPerMetre);
    appendU32(out, 0);  // colors used: none, no palette
    appendU32(out, 0);  // important colors: all
}

std::vector<std::uint8_t> encodeBmp(const Image& image) {
    // Each stored row is rounded up to a multiple of 4 bytes. For example, width 5 gives 15 bytes
    // of BGR, and (15 + 3) / 4 * 4 = 18.
    const std::uint32_t rowBytes = (static_cast<std::uint32_t>(image.width()) * 3 + 3) / 4 * 4;
    const std::uint32_t imageBytes = rowBytes * static_cast<std::uint32_t>(image.height());
    const std::uint32_t pixelOffset = kFileHeaderBytes + kInfoHeaderBytes;

    std::vector<std::uint8_t> out;
    out.reserve(pixelOffset + imageBytes);
    out.push_back('B');
    out.push_back('M');
    appendU32(out, pixelOffset + imageBytes);
    appendU32(out, 0);  // reserved
    appendU32(out, pixelOffset);
    appendInfoHeader(out, image.width(), image.height(), 24, imageBytes, kPixelsPerMetre);

    // The header's height is positive, so the rows go in bottom-up: the Image's last row is
    // written first.
    for (int y = image.height() - 1; y >= 0; --y) {
        const std::size_t rowStart = out.size();
        for (int x = 0; x < image.width(); ++x) {
            const Rgba& p = image.at(x, y);
            out.insert(out.end(), {p.b, p.g, p.r});
        }
        // Pads the row with zero bytes up to rowBytes, so every row starts on the 4-byte boundary
        // the header implies; width 5 gets 3 padding bytes.
        out.resize(rowStart + rowBytes, 0);
    }
    return out;
}
