// PNG bytes decoded by libpng straight into the image cairo draws.
#include "components/pngdecode.h"

#include <cairo.h>
#include <png.h>

#include <bit>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
// What libpng reads from, and its message when it stops. Plain data: libpng leaves a failing decode
// with a jump, which must skip no destructor.
struct Reading {
    const char* next;
    size_t left;
    char message[160];
};

void readBytes(png_structp png, png_bytep data, size_t length) {
    auto* reading = static_cast<Reading*>(png_get_io_ptr(png));
    if (length > reading->left) png_error(png, "the picture data ends too soon");
    std::memcpy(data, reading->next, length);
    reading->next += length;
    reading->left -= length;
}

void onError(png_structp png, png_const_charp message) {
    auto* reading = static_cast<Reading*>(png_get_error_ptr(png));
    std::snprintf(reading->message, sizeof reading->message, "%s", message);
    png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

// cairo's own rounding, so the pixels are those its PNG reader gives.
inline uint32_t multiplyAlpha(uint32_t alpha, uint32_t color) {
    const uint32_t t = alpha * color + 0x80;
    return (t + (t >> 8)) >> 8;
}

// One pixel of R, G, B, A bytes to cairo's pixel in place: a 32-bit word, alpha in the high byte, the
// color premultiplied by it.
inline void toCairoPixel(unsigned char* p) {
    const uint32_t alpha = p[3];
    uint32_t pixel = 0;
    if (alpha == 0xff) pixel = 0xff000000u | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
    else if (alpha != 0)
        pixel = alpha << 24 | multiplyAlpha(alpha, p[0]) << 16 | multiplyAlpha(alpha, p[1]) << 8 |
                multiplyAlpha(alpha, p[2]);
    std::memcpy(p, &pixel, 4);
}

// A row of R, G, B, A bytes (A = 255 where the picture has no transparency) to cairo's pixels. Pictures
// are mostly runs of clear or opaque pixels: two at a time take one test, and no multiplication.
void toCairoPixels(unsigned char* row, uint32_t width) {
    uint32_t x = 0;
    if constexpr (std::endian::native == std::endian::little) {
        constexpr uint64_t alphas = 0xff000000ff000000ull, redBlue = 0x000000ff000000ffull;
        for (; x + 2 <= width; x += 2, row += 8) {
            uint64_t two;
            std::memcpy(&two, row, 8);
            if ((two & alphas) == 0) two = 0;
            else if ((two & alphas) == alphas)  // R and B change places: A R G B from the high byte
                two = (two & 0xff00ff00ff00ff00ull) | (two & redBlue) << 16 | (two >> 16 & redBlue);
            else {
                toCairoPixel(row);
                toCairoPixel(row + 4);
                continue;
            }
            std::memcpy(row, &two, 8);
        }
    }
    for (; x < width; ++x, row += 4) toCairoPixel(row);
}

// The decode itself; on failure libpng jumps back here, and the message is in `reading`.
cairo_surface_t* decode(Reading* reading) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, reading, onError, onWarning);
    if (!png) {
        std::snprintf(reading->message, sizeof reading->message, "out of memory");
        return nullptr;
    }
    png_infop info = png_create_info_struct(png);
    cairo_surface_t* volatile image = nullptr;
    png_bytep* volatile rows = nullptr;
    if (!info || setjmp(png_jmpbuf(png))) {
        if (!info) std::snprintf(reading->message, sizeof reading->message, "out of memory");
        png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        std::free(rows);
        if (image) cairo_surface_destroy(image);
        return nullptr;
    }
    png_set_read_fn(png, reading, readBytes);
    // Each chunk's CRC already guards the compressed data; zlib's second checksum of the decompressed
    // bytes costs a fifth of the decode and finds nothing more.
    png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
    png_read_info(png, info);

    png_uint_32 width = 0, height = 0;
    int depth = 0, colorType = 0, interlace = 0;
    png_get_IHDR(png, info, &width, &height, &depth, &colorType, &interlace, nullptr, nullptr);
    // Every kind of PNG to 8-bit R, G, B and, where the picture has transparency, A.
    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY) png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (depth == 16) png_set_strip_16(png);
    if (depth < 8) png_set_packing(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    if (interlace != PNG_INTERLACE_NONE) png_set_interlace_handling(png);
    png_set_filler(png, 0xff, PNG_FILLER_AFTER);
    png_read_update_info(png, info);

    const bool alpha = png_get_color_type(png, info) & PNG_COLOR_MASK_ALPHA;
    image =
        cairo_image_surface_create(alpha ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24, int(width), int(height));
    if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) png_error(png, "the picture is too large");
    unsigned char* data = cairo_image_surface_get_data(image);
    const size_t stride = size_t(cairo_image_surface_get_stride(image));
    rows = static_cast<png_bytep*>(std::malloc(height * sizeof(png_bytep)));
    if (!rows) png_error(png, "out of memory");
    for (png_uint_32 y = 0; y < height; ++y) rows[y] = data + y * stride;
    if (interlace == PNG_INTERLACE_NONE) {
        // Each row converted while it is fresh from the decoder.
        for (png_uint_32 y = 0; y < height; ++y) {
            png_read_row(png, rows[y], nullptr);
            toCairoPixels(rows[y], width);
        }
    } else {
        png_read_image(png, rows);
        for (png_uint_32 y = 0; y < height; ++y) toCairoPixels(rows[y], width);
    }
    png_read_end(png, nullptr);
    cairo_surface_mark_dirty(image);

    std::free(rows);
    png_destroy_read_struct(&png, &info, nullptr);
    return image;
}
}  // namespace

bool IsPng(std::string_view bytes) {
    return bytes.size() >= 8 && png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes.data()), 0, 8) == 0;
}

cairo_surface_t* DecodePng(std::string_view bytes, std::string& error) {
    Reading reading{bytes.data(), bytes.size(), ""};
    cairo_surface_t* image = decode(&reading);
    if (!image) error = reading.message;
    return image;
}
