// PNG bytes decoded straight into the image cairo draws. The common kind, 8-bit RGB or RGBA with no
// interlacing and no transparent colour, is read here with libdeflate, which inflates such pictures
// several times faster than zlib; every other kind, and any file that is not plainly sound, goes to
// libpng, which decodes it or gives the reason it does not.
#include "components/pngdecode.h"

#include <cairo.h>
#include <libdeflate.h>
#include <png.h>

#include <algorithm>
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

// ---- the common kind, read directly ----

uint32_t bigEndian32(const unsigned char* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

// Undoes a row's filter in place (PNG filters 0 to 4), given the row above already undone (or nullptr).
bool unfilter(int filter, unsigned char* row, const unsigned char* above, size_t length, size_t bpp) {
    switch (filter) {
        case 0:
            return true;
        case 1:
            for (size_t i = bpp; i < length; ++i) row[i] = static_cast<unsigned char>(row[i] + row[i - bpp]);
            return true;
        case 2:
            if (above)
                for (size_t i = 0; i < length; ++i) row[i] = static_cast<unsigned char>(row[i] + above[i]);
            return true;
        case 3:
            for (size_t i = 0; i < length; ++i) {
                const unsigned left = i >= bpp ? row[i - bpp] : 0, up = above ? above[i] : 0;
                row[i] = static_cast<unsigned char>(row[i] + ((left + up) >> 1));
            }
            return true;
        case 4:
            for (size_t i = 0; i < length; ++i) {
                const int a = i >= bpp ? row[i - bpp] : 0, b = above ? above[i] : 0,
                          c = above && i >= bpp ? above[i - bpp] : 0;
                const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
                row[i] = static_cast<unsigned char>(row[i] + (pa <= pb && pa <= pc ? a : pb <= pc ? b : c));
            }
            return true;
        default:
            return false;
    }
}

// Rows are converted in place, each row's pixels written at or below where its samples were read: each
// pixel (or group of four) is read before anything is written over it.

// A row of 8-bit R, G, B samples to cairo's opaque pixels.
void rgbToCairo(const unsigned char* in, unsigned char* out, uint32_t width) {
    for (uint32_t x = 0; x < width; ++x, in += 3, out += 4) {
        const uint32_t pixel = 0xff000000u | uint32_t(in[0]) << 16 | uint32_t(in[1]) << 8 | in[2];
        std::memcpy(out, &pixel, 4);
    }
}

// A row of 8-bit R, G, B, A samples to cairo's premultiplied pixels. A row whose pixels are all opaque
// (every scale image's) only has red and blue change places, four pixels at a time.
void rgbaToCairo(const unsigned char* in, unsigned char* out, uint32_t width) {
    unsigned alphas = 0xff;
    for (uint32_t x = 0; x < width; ++x) alphas &= in[4 * x + 3];
    uint32_t x = 0;
    if (alphas == 0xff && std::endian::native == std::endian::little) {
        for (; x + 4 <= width; x += 4) {
            uint64_t four[2];
            std::memcpy(four, in + 4 * x, 16);
            for (uint64_t& two : four)
                two = (two & 0xff00ff00ff00ff00ull) | (two & 0x000000ff000000ffull) << 16 |
                      (two >> 16 & 0x000000ff000000ffull);
            std::memcpy(out + 4 * x, four, 16);
        }
    }
    for (; x < width; ++x) {
        unsigned char pixel[4];
        std::memcpy(pixel, in + 4 * x, 4);
        toCairoPixel(pixel);
        std::memcpy(out + 4 * x, pixel, 4);
    }
}

void freeData(void* data) { std::free(data); }

// The picture when it is of the common kind and every part of it is sound; nullptr otherwise, for libpng
// to decode or to give the reason. Ancillary chunks (gAMA, sBIT, ...) are passed over, as libpng passes
// over them when no transformation asks for them.
cairo_surface_t* decodeCommonKind(std::string_view bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t size = bytes.size();
    size_t at = 8;
    uint32_t width = 0, height = 0;
    int colorType = -1;
    std::string_view compressed;  // the one IDAT chunk's data, or all of them joined in `joined`
    std::string joined;
    int idats = 0;
    bool ended = false, idatDone = false;
    while (!ended) {
        if (size - at < 12) return nullptr;
        const uint32_t length = bigEndian32(p + at);
        if (length > size - at - 12 || length > 0x7fffffffu) return nullptr;
        const unsigned char* type = p + at + 4;
        const unsigned char* data = p + at + 8;
        if (libdeflate_crc32(0, type, length + 4) != bigEndian32(data + length)) return nullptr;
        const bool first = at == 8;
        at += 12 + size_t(length);
        if (first != (std::memcmp(type, "IHDR", 4) == 0)) return nullptr;
        if (first) {
            if (length != 13) return nullptr;
            width = bigEndian32(data);
            height = bigEndian32(data + 4);
            colorType = data[9];
            // 8 bits, RGB or RGBA, deflate, filter method 0, not interlaced.
            if (data[8] != 8 || (colorType != 2 && colorType != 6) || data[10] != 0 || data[11] != 0 ||
                data[12] != 0 || width == 0 || height == 0 || width > 32767 || height > 32767)
                return nullptr;
        } else if (std::memcmp(type, "IDAT", 4) == 0) {
            if (idatDone) return nullptr;
            const std::string_view piece(reinterpret_cast<const char*>(data), length);
            if (++idats == 1) compressed = piece;
            else {
                if (idats == 2) joined.assign(compressed);
                joined.append(piece);
                compressed = joined;
            }
        } else {
            if (idats > 0) idatDone = true;
            if (std::memcmp(type, "IEND", 4) == 0) ended = true;
            // Any other critical chunk (PLTE), or a transparent colour: libpng's.
            else if (!(type[0] & 0x20) || std::memcmp(type, "tRNS", 4) == 0) return nullptr;
        }
    }
    // A zlib stream: deflate with a window of at most 32 KB and no preset dictionary. Its checksum of the
    // decompressed bytes is left out, as with libpng here: the chunks' CRCs guard the data.
    const auto* z = reinterpret_cast<const unsigned char*>(compressed.data());
    if (compressed.size() < 6 || (z[0] & 0x8f) != 0x08 || (z[1] & 0x20) || ((z[0] << 8) | z[1]) % 31)
        return nullptr;

    const size_t bpp = colorType == 6 ? 4 : 3, rowBytes = size_t(width) * bpp;
    const size_t rawSize = (rowBytes + 1) * height;
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, int(width));
    const size_t imageSize = size_t(stride) * height;
    // One block holds the image, and the inflated rows at its end, converted in place from the top down.
    const size_t blockSize = std::max(imageSize, rawSize);
    auto* block = static_cast<unsigned char*>(std::malloc(blockSize));
    auto* above = static_cast<unsigned char*>(std::malloc(rowBytes));
    unsigned char* raw = block ? block + (blockSize - rawSize) : nullptr;
    libdeflate_decompressor* inflater = block && above ? libdeflate_alloc_decompressor() : nullptr;
    size_t produced = 0;
    bool sound = inflater &&
                 libdeflate_deflate_decompress(inflater, z + 2, compressed.size() - 2, raw, rawSize, &produced) ==
                     LIBDEFLATE_SUCCESS &&
                 produced == rawSize;
    if (inflater) libdeflate_free_decompressor(inflater);
    for (uint32_t y = 0; sound && y < height; ++y) {
        unsigned char* row = raw + y * (rowBytes + 1);
        sound = unfilter(row[0], row + 1, y ? above : nullptr, rowBytes, bpp);
        // The next row's filter may need this one as it was before conversion.
        if (y + 1 < height && row[rowBytes + 1] >= 2) std::memcpy(above, row + 1, rowBytes);
        if (colorType == 6) rgbaToCairo(row + 1, block + size_t(y) * stride, width);
        else rgbToCairo(row + 1, block + size_t(y) * stride, width);
    }
    std::free(above);
    cairo_surface_t* image = nullptr;
    if (sound) {
        static cairo_user_data_key_t ownData;
        image = cairo_image_surface_create_for_data(
            block, colorType == 6 ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24, int(width), int(height), stride);
        if (cairo_surface_status(image) == CAIRO_STATUS_SUCCESS &&
            cairo_surface_set_user_data(image, &ownData, block, freeData) == CAIRO_STATUS_SUCCESS)
            return image;
    }
    if (image) cairo_surface_destroy(image);
    std::free(block);
    return nullptr;
}

// ---- every kind, through libpng ----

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
    if (IsPng(bytes))
        if (cairo_surface_t* image = decodeCommonKind(bytes)) return image;
    Reading reading{bytes.data(), bytes.size(), ""};
    cairo_surface_t* image = decode(&reading);
    if (!image) error = reading.message;
    return image;
}
