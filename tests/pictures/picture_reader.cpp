// Reads the committed pictures back from the resources folder.
#include "picture_reader.h"

#include <png.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

#ifndef RESOURCES_DIR
#error "RESOURCES_DIR must name the folder of committed pictures"
#endif

// Prints all four channels, so a failed comparison also shows differences in alpha.
std::ostream& operator<<(std::ostream& out, const Color& c) {
    return out << '(' << c.r << ", " << c.g << ", " << c.b << ", a " << c.a << ')';
}

namespace {

// Builds the path from the compile-time RESOURCES_DIR. A file that cannot be opened throws, and an
// empty file returns an empty vector.
std::vector<std::uint8_t> readResource(const std::string& name) {
    const std::string path = std::string(RESOURCES_DIR) + "/" + name;
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Reads little-endian fields from the buffer and checks bounds before each read, so a truncated
// file throws instead of reading past the end. It keeps a reference to the bytes, so the vector
// must outlive it.
struct ByteReader {
    const std::vector<std::uint8_t>& bytes;
    std::string name;

    std::uint32_t u(std::size_t offset, int size) const {
        if (offset + size > bytes.size()) throw std::runtime_error(name + " is cut short");
        std::uint32_t v = 0;
        // Builds the value from the highest byte down, which is little-endian order: the bytes
        // 0x36 0x00 0x00 0x00 give 54.
        for (int i = size - 1; i >= 0; --i) v = v << 8 | bytes[offset + i];
        return v;
    }
    std::uint32_t u8(std::size_t offset) const { return u(offset, 1); }
    std::uint32_t u16(std::size_t offset) const { return u(offset, 2); }
    std::uint32_t u32(std::size_t offset) const { return u(offset, 4); }
    // Reinterprets the four bytes as two's complement, so 0xFFFFFF82 reads as -126.
    std::int32_t s32(std::size_t offset) const { return static_cast<std::int32_t>(u(offset, 4)); }
};

// Bottom-up rows of 24 (BGR) or 32 (BGRA) bits, each padded to 4 bytes.
void readBottomUpRows(const ByteReader& in, std::size_t offset, int bitsPerPixel, Pixels& out) {
    // Callers pass only 24 or 32, which gives 3 or 4 bytes per pixel.
    const int bytesPerPixel = bitsPerPixel / 8;
    // Each stored row is padded to a multiple of 4 bytes. At 32 bits the padding is zero, and 126
    // pixels at 24 bits take 380 bytes.
    const std::size_t rowBytes = (static_cast<std::size_t>(out.width) * bytesPerPixel + 3) / 4 * 4;
    // Sizes the buffer first so that rows can be filled in any order. out.width and out.height
    // must already be set.
    out.pixels.resize(static_cast<std::size_t>(out.width) * out.height);
    for (int row = 0; row < out.height; ++row)
        for (int x = 0; x < out.width; ++x) {
            const std::size_t at = offset + row * rowBytes + static_cast<std::size_t>(x) * bytesPerPixel;
            // File row 0 is the bottom of the picture, so it goes to the last top-down row. With
            // height 126, file row 0 lands at y 125.
            Color& c = out.pixels[static_cast<std::size_t>(out.height - 1 - row) * out.width + x];
            // The stored order is blue, green, red and then alpha, swapped here into r, g, b.
            // 24-bit pixels get full opacity.
            c = {static_cast<int>(in.u8(at + 2)), static_cast<int>(in.u8(at + 1)),
                 static_cast<int>(in.u8(at)), bytesPerPixel == 4 ? static_cast<int>(in.u8(at + 3)) : 255};
        }
}

// The read position is given to libpng through its io pointer and moves forward with each read.
struct PngSource {
    const std::vector<std::uint8_t>* bytes;
    std::size_t offset;
};

void readFromBuffer(png_structp png, png_bytep data, png_size_t length) {
    auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
    // png_error long-jumps back to the setjmp in decodePng instead of returning, so nothing is
    // copied when the file is short.
    if (source->offset + length > source->bytes->size()) png_error(png, "cut short");
    std::copy_n(source->bytes->data() + source->offset, length, data);
    source->offset += length;
}

// Everything libpng may long-jump out of stays in this function, which owns no C++ object.
bool decodePng(png_structp png, png_infop info, png_bytepp* rows) {
    // setjmp returns nonzero when libpng jumps back here on any decoding error, including the
    // cut-short error from readFromBuffer.
    if (setjmp(png_jmpbuf(png))) return false;
    // PNG_TRANSFORM_IDENTITY keeps the stored bit depth and channels, so the tests see the file's
    // own format and not a converted one.
    png_read_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    *rows = png_get_rows(png, info);
    return true;
}

}  // namespace

PngPicture readPng(const std::string& name) {
    const std::vector<std::uint8_t> bytes = readResource(name);
    // Rejects anything without the 8-byte PNG signature before libpng is set up.
    if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0)
        throw std::runtime_error(name + " is not a PNG file");

    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (info == nullptr) throw std::runtime_error("cannot start libpng");
    PngSource source{&bytes, 0};
    // libpng pulls its input from the in-memory bytes through readFromBuffer. source must stay
    // alive until decoding ends.
    png_set_read_fn(png, &source, readFromBuffer);
    png_bytepp rows = nullptr;
    // Both structs are freed before the throw, outside the function that holds the jump buffer.
    if (!decodePng(png, info, &rows)) {
        png_destroy_read_struct(&png, &info, nullptr);
        throw std::runtime_error("libpng cannot decode " + name);
    }

    PngPicture picture;
    picture.width = static_cast<int>(png_get_image_width(png, info));
    picture.height = static_cast<int>(png_get_image_height(png, info));
    picture.bitDepth = png_get_bit_depth(png, info);
    picture.colorType = png_get_color_type(png, info);
    picture.interlace = png_get_interlace_type(png, info);
    png_fixed_point gamma = 0;
    // A chunk the file lacks leaves its optional empty. This lets a test tell a missing gAMA, sBIT
    // or tRNS apart from one with a wrong value.
    if (png_get_gAMA_fixed(png, info, &gamma)) picture.gamma = static_cast<std::uint32_t>(gamma);
    png_color_8p bits = nullptr;
    if (png_get_sBIT(png, info, &bits))
        picture.significantBits = std::array<int, 4>{bits->red, bits->green, bits->blue, bits->alpha};
    png_color_16p transparent = nullptr;
    // The colour pointer is checked as well as the return value before it is read.
    if (png_get_tRNS(png, info, nullptr, nullptr, &transparent) && transparent != nullptr)
        picture.transparentColor = Color{transparent->red, transparent->green, transparent->blue};

    const int channels = png_get_channels(png, info);
    // Pixels are copied only for 8-bit images with 3 or 4 channels. Other formats still have their
    // header values read, but they throw after cleanup.
    const bool readable = picture.bitDepth == 8 && (channels == 3 || channels == 4);
    if (readable)
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x) {
                // The rows from png_get_rows are already top-down, so y indexes them directly.
                // Each pixel is channels bytes wide.
                const png_bytep p = rows[y] + static_cast<std::size_t>(x) * channels;
                picture.pixels.push_back({p[0], p[1], p[2], channels == 4 ? p[3] : 255});
            }
    // Frees libpng's memory, including the rows, on both the readable and unreadable paths before
    // any throw.
    png_destroy_read_struct(&png, &info, nullptr);
    if (!readable) throw std::runtime_error(name + " is not an 8-bit RGB or RGBA picture");
    return picture;
}

BmpPicture readBmp(const std::string& name) {
    const std::vector<std::uint8_t> bytes = readResource(name);
    const ByteReader in{bytes, name};
    BmpPicture picture;
    picture.fileBytes = bytes.size();
    BmpHeader& h = picture.header;
    // The offsets follow the 14-byte file header and the 40-byte information header, which starts
    // at byte 14.
    h.signature = {static_cast<char>(in.u8(0)), static_cast<char>(in.u8(1))};
    h.fileSize = in.u32(2);
    h.pixelOffset = in.u32(10);
    h.infoSize = in.u32(14);
    h.width = in.s32(18);
    h.height = in.s32(22);
    h.planes = static_cast<int>(in.u16(26));
    h.bitsPerPixel = static_cast<int>(in.u16(28));
    h.compression = in.u32(30);
    h.imageSize = in.u32(34);
    h.xPixelsPerMetre = in.s32(38);
    h.yPixelsPerMetre = in.s32(42);
    // Negative (top-down) heights and other bit depths are refused, because readBottomUpRows reads
    // only bottom-up 24- or 32-bit rows.
    if (h.signature != "BM" || h.width <= 0 || h.height <= 0 ||
        (h.bitsPerPixel != 24 && h.bitsPerPixel != 32))
        throw std::runtime_error(name + " is not a bottom-up 24- or 32-bit BMP file");
    picture.width = h.width;
    picture.height = h.height;
    // Starts at the stored pixel offset rather than a fixed 54, so a file with a different offset
    // still reads its pixels from the right place.
    readBottomUpRows(in, h.pixelOffset, h.bitsPerPixel, picture);
    return picture;
}

IcoPicture readIco(const std::string& name) {
    const std::vector<std::uint8_t> bytes = readResource(name);
    const ByteReader in{bytes, name};
    IcoPicture icon;
    icon.fileBytes = bytes.size();
    icon.reserved = static_cast<int>(in.u16(0));
    icon.type = static_cast<int>(in.u16(2));
    icon.count = static_cast<int>(in.u16(4));
    // Only the first directory entry, bytes 6 to 21, is read, whatever count says.
    icon.entryWidth = static_cast<int>(in.u8(6));
    icon.entryHeight = static_cast<int>(in.u8(7));
    icon.entryPlanes = static_cast<int>(in.u16(10));
    icon.entryBitCount = static_cast<int>(in.u16(12));
    icon.entryBytes = in.u32(14);
    icon.entryOffset = in.u32(18);

    // The BMP-form header of the image sits where the directory entry points, not at a fixed
    // place.
    const std::size_t header = icon.entryOffset;
    icon.headerSize = in.s32(header);
    icon.headerWidth = in.s32(header + 4);
    icon.headerHeight = in.s32(header + 8);
    icon.headerBitCount = static_cast<int>(in.u16(header + 14));
    icon.headerCompression = in.u32(header + 16);
    if (icon.headerSize != 40 || icon.headerBitCount != 32 || icon.headerWidth <= 0 || icon.headerHeight <= 0)
        throw std::runtime_error(name + " does not hold a 32-bit BMP-form image");

    icon.width = icon.headerWidth;
    // The header height counts the colour rows plus the mask rows, so half of it is the picture
    // height: 252 gives 126.
    icon.height = icon.headerHeight / 2;
    const std::size_t pixels = header + static_cast<std::size_t>(icon.headerSize);
    readBottomUpRows(in, pixels, 32, icon);
    // The AND mask follows the 4-byte colour pixels, which need no row padding. Everything from
    // there to the end of the file is kept as the mask.
    const std::size_t mask = pixels + static_cast<std::size_t>(icon.width) * icon.height * 4;
    // A mask start past the end of the file throws. A start exactly at the end leaves an empty
    // mask.
    if (mask > bytes.size()) throw std::runtime_error(name + " is cut short");
    icon.andMask.assign(bytes.begin() + static_cast<std::ptrdiff_t>(mask), bytes.end());
    return icon;
}
