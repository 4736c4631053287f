// PNG encoding with libpng: 8 bits per channel, not interlaced, with the optional chunks a picture needs.
#include "png_writer.h"

#include <png.h>

#include <stdexcept>
#include <string>

namespace {

void appendToBuffer(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

void noFlush(png_structp) {}

// Everything libpng may long-jump out of stays in this function, which owns no C++ object.
bool writeAll(png_structp png, png_infop info, const PngFormat& format, int width, int height,
              png_bytepp rows) {
    if (setjmp(png_jmpbuf(png))) return false;

    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 format.withAlpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (format.withGammaAndSignificantBits) {
        png_set_gAMA_fixed(png, info, 45455);
        png_color_8 bits{};
        bits.red = bits.green = bits.blue = 8;
        bits.alpha = format.withAlpha ? 8 : 0;
        png_set_sBIT(png, info, &bits);
    }
    if (format.transparentColor) {
        png_color_16 color{};
        color.red = format.transparentColor->r;
        color.green = format.transparentColor->g;
        color.blue = format.transparentColor->b;
        png_set_tRNS(png, info, nullptr, 0, &color);
    }
    // Unfiltered rows decode about three times faster, and the program decodes a scale image at each
    // load (each question, and each reload after a repaint of the window); the files stay about the
    // same size.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_rows(png, info, rows);
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    return true;
}

}  // namespace

std::vector<std::uint8_t> encodePng(const Image& image, const PngFormat& format) {
    if (format.withAlpha && format.transparentColor)
        throw std::invalid_argument("a PNG with an alpha channel takes no transparent color");

    const int channels = format.withAlpha ? 4 : 3;
    std::vector<std::uint8_t> samples;
    samples.reserve(static_cast<std::size_t>(image.width()) * image.height() * channels);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const Rgba& p = image.at(x, y);
            samples.insert(samples.end(), {p.r, p.g, p.b});
            if (format.withAlpha) samples.push_back(p.a);
        }
    std::vector<png_bytep> rows(image.height());
    for (int y = 0; y < image.height(); ++y)
        rows[y] = samples.data() + static_cast<std::size_t>(y) * image.width() * channels;

    std::vector<std::uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr) throw std::runtime_error("cannot start libpng");
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        throw std::runtime_error("cannot start libpng");
    }
    png_set_write_fn(png, &out, appendToBuffer, noFlush);
    const bool written = writeAll(png, info, format, image.width(), image.height(), rows.data());
    png_destroy_write_struct(&png, &info);
    if (!written) throw std::runtime_error("libpng could not encode a picture");
    return out;
}
