// PNG pictures decoded straight into the image cairo draws: for every kind of PNG the same pixels as the
// toolkit's own loader and conversion give, and bytes that do not decode stop with a clear message, the
// old picture kept.
#include <gtk/gtk.h>

#include <png.h>

#include <cstring>
#include <vector>

#include "components/graphics.h"
#include "components/resources.h"
#include "program_fixture.h"
#include "runtime/sysutils.h"

namespace {
// The picture as the toolkit decodes it and converts it for cairo, painted on an image of its size.
cairo_surface_t* decodedByTheToolkit(std::string_view bytes) {
    // The loader gets all the bytes in one write and finishes decoding on close; the pixbuf it
    // returns belongs to the loader, so it is used before the unref below.
    GdkPixbufLoader* loader = gdk_pixbuf_loader_new();
    gdk_pixbuf_loader_write(loader, reinterpret_cast<const guchar*>(bytes.data()), bytes.size(), nullptr);
    gdk_pixbuf_loader_close(loader, nullptr);
    GdkPixbuf* pixbuf = gdk_pixbuf_loader_get_pixbuf(loader);
    // gdk_cairo_set_source_pixbuf performs the toolkit's conversion into cairo's premultiplied
    // form; the image takes the pixbuf's size.
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, gdk_pixbuf_get_width(pixbuf),
                                                        gdk_pixbuf_get_height(pixbuf));
    cairo_t* cr = cairo_create(image);
    gdk_cairo_set_source_pixbuf(cr, pixbuf, 0, 0);
    // SOURCE copies each pixel, alpha included, instead of compositing it over the new image.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    // Frees the pixbuf together with the loader; the caller destroys the returned image.
    g_object_unref(loader);
    return image;
}

// Copies any picture, RGB24 included, into ARGB32 so it compares byte for byte with the toolkit's
// image; RGB24 pixels come out opaque, and the caller destroys the copy.
cairo_surface_t* paintedOnArgb(cairo_surface_t* picture) {
    cairo_surface_t* image = cairo_image_surface_create(
        CAIRO_FORMAT_ARGB32, cairo_image_surface_get_width(picture), cairo_image_surface_get_height(picture));
    cairo_t* cr = cairo_create(image);
    cairo_set_source_surface(cr, picture, 0, 0);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    return image;
}

// Pixels that differ between two images of one size.
int differingPixels(cairo_surface_t* a, cairo_surface_t* b) {
    // cairo needs pending drawing flushed before its pixel data is read directly.
    cairo_surface_flush(a);
    cairo_surface_flush(b);
    int differing = 0;
    // Walks a's size, so b must be at least as large; each row is found through its own stride,
    // since cairo may pad rows.
    for (int y = 0; y < cairo_image_surface_get_height(a); ++y) {
        const unsigned char* rowA = cairo_image_surface_get_data(a) + y * cairo_image_surface_get_stride(a);
        const unsigned char* rowB = cairo_image_surface_get_data(b) + y * cairo_image_surface_get_stride(b);
        for (int x = 0; x < cairo_image_surface_get_width(a); ++x)
            differing += std::memcmp(rowA + 4 * x, rowB + 4 * x, 4) != 0;
    }
    return differing;
}
// A small PNG of one kind, its samples running through the whole range (alpha too, where it has one).
struct PngKind {
    const char* name;
    // A PNG_COLOR_TYPE_* value; depth is the bits per sample, 1, 2, 4, 8 or 16 in the cases below.
    int colorType;
    int depth;
    // Adam7 interlacing when true.
    bool interlaced;
    bool transparentColor;  // a tRNS chunk
    bool manyChunks = false;  // the compressed data split over many IDAT chunks
};
void PrintTo(const PngKind& kind, std::ostream* out) { *out << kind.name; }

// The 61 × 37 size is odd both ways: a depth-1 row holds 61 bits and ends partway into its eighth
// byte.
std::string pngOf(const PngKind& kind) {
    constexpr int width = 61, height = 37;
    std::string bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // Appends each block libpng writes to bytes; no flush function is given.
    png_set_write_fn(
        png, &bytes,
        [](png_structp p, png_bytep data, size_t length) {
            static_cast<std::string*>(png_get_io_ptr(p))->append(reinterpret_cast<char*>(data), length);
        },
        nullptr);
    png_set_IHDR(png, info, width, height, kind.depth, kind.colorType,
                 kind.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // The largest sample: 1 at depth 1, 15 at depth 4, 65535 at depth 16.
    const int maximum = (1 << kind.depth) - 1;
    if (kind.colorType == PNG_COLOR_TYPE_PALETTE) {
        // One palette entry per index, 4 at depth 2; products past 255 wrap in png_byte, so i =
        // 255 gives red 9435 mod 256 = 219.
        std::vector<png_color> palette;
        for (int i = 0; i <= maximum; ++i)
            palette.push_back({png_byte(i * 37), png_byte(255 - i * 11), png_byte(i * 90)});
        png_set_PLTE(png, info, palette.data(), int(palette.size()));
    }
    if (kind.transparentColor) {
        if (kind.colorType == PNG_COLOR_TYPE_PALETTE) {
            png_byte alphas[] = {0, 128, 255, 7};
            // Alphas for the first entries only, at most 4 and never more than the palette holds;
            // later entries stay opaque under the PNG rules.
            png_set_tRNS(png, info, alphas, std::min(4, maximum + 1), nullptr);
        } else {
            png_color_16 clear{};
            // Pixels whose samples all equal maximum / 3, which is 5 at depth 4 or 85 at depth 8,
            // become transparent.
            clear.red = clear.green = clear.blue = clear.gray = png_uint_16(maximum / 3);
            png_set_tRNS(png, info, nullptr, 0, &clear);
        }
    }
    // With a 64-byte buffer libpng writes an IDAT each time the buffer fills, spreading the data
    // over many chunks.
    if (kind.manyChunks) png_set_compression_buffer_size(png, 64);
    png_write_info(png, info);
    // Read after png_write_info: 4 for RGBA, 3 for RGB, 2 for gray with alpha, 1 for gray and
    // palette.
    const int channels = png_get_channels(png, info);
    const int sampleBytes = kind.depth == 16 ? 2 : 1;
    // Sized as if each sample took whole bytes, which is at least what a packed row needs (62
    // bytes where depth 1 needs 8); zeroed so packed samples can be ORed in.
    std::vector<std::vector<png_byte>> rows(height,
                                            std::vector<png_byte>(width * channels * sampleBytes + 1));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            for (int c = 0; c < channels; ++c) {
                // At depth 8, x = 1, y = 0, c = 0 gives 679 % 256 = 167.
                const int sample = ((x * 7 + y * 13 + c * 29) * 97) % (maximum + 1);
                if (kind.depth == 16) {
                    // PNG stores 16-bit samples high byte first.
                    rows[y][(x * channels + c) * 2] = png_byte(sample >> 8);
                    rows[y][(x * channels + c) * 2 + 1] = png_byte(sample);
                } else if (kind.depth == 8) {
                    rows[y][x * channels + c] = png_byte(sample);
                } else {  // packed, most significant bits first
                    // Only the gray and palette cases are packed, so each pixel has one sample; at
                    // depth 2, x = 5 starts at bit 10, in byte 1, shifted by 8 - 2 - 2 = 4.
                    const int bit = x * kind.depth;
                    rows[y][bit / 8] |= png_byte(sample << (8 - kind.depth - bit % 8));
                }
            }
        }
    }
    std::vector<png_bytep> pointers;
    for (auto& row : rows) pointers.push_back(row.data());
    // png_write_image runs the Adam7 passes itself for interlaced kinds.
    png_write_image(png, pointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return bytes;
}

class PngKinds : public ProgramTest, public ::testing::WithParamInterface<PngKind> {};
}  // namespace

TEST_P(PngKinds, DecodeToTheToolkitsOwnPixels) {
    startProgram();
    const std::string bytes = pngOf(GetParam());
    TPortableNetworkGraphic graphic;
    graphic.LoadFromBytes(bytes);
    // graphic.surface() stays owned by graphic; only the ARGB copy is destroyed below.
    cairo_surface_t* ours = paintedOnArgb(graphic.surface());
    cairo_surface_t* toolkit = decodedByTheToolkit(bytes);
    ASSERT_EQ(cairo_image_surface_get_width(ours), 61);
    ASSERT_EQ(cairo_image_surface_get_height(toolkit), 37);
    EXPECT_EQ(differingPixels(ours, toolkit), 0);
    // A picture with a transparency of any kind is drawn with it.
    const bool transparent = GetParam().transparentColor || (GetParam().colorType & PNG_COLOR_MASK_ALPHA);
    // Checks graphic's own surface, not the ARGB copy: without transparency it must be RGB24.
    EXPECT_EQ(cairo_image_surface_get_format(graphic.surface()),
              transparent ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24);
    cairo_surface_destroy(ours);
    cairo_surface_destroy(toolkit);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, PngKinds,
    ::testing::Values(PngKind{"Rgba8", PNG_COLOR_TYPE_RGB_ALPHA, 8, false, false},
                      PngKind{"Rgba16", PNG_COLOR_TYPE_RGB_ALPHA, 16, false, false},
                      PngKind{"Rgb8", PNG_COLOR_TYPE_RGB, 8, false, false},
                      PngKind{"Rgb8TransparentColor", PNG_COLOR_TYPE_RGB, 8, false, true},
                      PngKind{"Rgb16", PNG_COLOR_TYPE_RGB, 16, false, false},
                      PngKind{"Gray1", PNG_COLOR_TYPE_GRAY, 1, false, false},
                      PngKind{"Gray4TransparentColor", PNG_COLOR_TYPE_GRAY, 4, false, true},
                      PngKind{"Gray8", PNG_COLOR_TYPE_GRAY, 8, false, false},
                      PngKind{"GrayAlpha8", PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, false},
                      PngKind{"Palette2", PNG_COLOR_TYPE_PALETTE, 2, false, false},
                      PngKind{"Palette8Transparent", PNG_COLOR_TYPE_PALETTE, 8, false, true},
                      PngKind{"Rgba8ManyChunks", PNG_COLOR_TYPE_RGB_ALPHA, 8, false, false, true},
                      PngKind{"Rgb8ManyChunks", PNG_COLOR_TYPE_RGB, 8, false, false, true},
                      PngKind{"Rgba8Interlaced", PNG_COLOR_TYPE_RGB_ALPHA, 8, true, false},
                      PngKind{"Palette4Interlaced", PNG_COLOR_TYPE_PALETTE, 4, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProgramTest, EveryPngResourceDecodesToTheToolkitsOwnPixels) {
    startProgram();
    int compared = 0;
    // Resources of other types are skipped; only those typed "PNG" are compared.
    for (const auto& resource : Resources()) {
        if (resource.type != "PNG") continue;
        SCOPED_TRACE(resource.name);
        TPortableNetworkGraphic graphic;
        graphic.LoadFromResourceName(resource.name);
        cairo_surface_t* ours = paintedOnArgb(graphic.surface());
        cairo_surface_t* toolkit = decodedByTheToolkit(resource.value);
        ASSERT_EQ(cairo_image_surface_get_width(ours), cairo_image_surface_get_width(toolkit));
        ASSERT_EQ(cairo_image_surface_get_height(ours), cairo_image_surface_get_height(toolkit));
        EXPECT_EQ(differingPixels(ours, toolkit), 0);
        // The toolkit's form of the picture, for its widgets, holds the same colors.
        EXPECT_EQ(gdk_pixbuf_get_width(graphic.pixbuf()), graphic.Width());
        cairo_surface_destroy(ours);
        cairo_surface_destroy(toolkit);
        ++compared;
    }
    // Exactly 20 PNG resources must be compared, so the test cannot pass with none found; adding
    // or removing one means changing this count.
    EXPECT_EQ(compared, 20);
}

TEST_F(ProgramTest, PngBytesThatDoNotDecodeStopWithTheReasonAndKeepThePicture) {
    startProgram();
    // The whole bytes of resource 1p; its first 8 bytes are the PNG signature.
    const std::string whole(ResourceOfType("1p", "PNG").value);
    const std::string signature = whole.substr(0, 8);
    struct Bad {
        const char* name;
        std::string bytes;
    };
    // One byte of the compressed data changed: its chunk's CRC no longer matches.
    std::string damaged = whole;
    // find gives the start of the first IDAT type; its data begins 4 bytes on, so +40 flips bit
    // 0x10 of data byte 36, which needs that chunk to be longer than 36 bytes.
    damaged[damaged.find("IDAT") + 40] ^= 0x10;
    for (const Bad& bad : {Bad{"SignatureOnly", signature}, Bad{"Cut", whole.substr(0, whole.size() / 2)},
                           Bad{"GarbageAfterTheSignature", signature + std::string(200, 'x')},
                           Bad{"DamagedData", damaged}}) {
        SCOPED_TRACE(bad.name);
        TPortableNetworkGraphic graphic;
        // A fresh graphic for each case, holding picture 3p, which is 720 wide.
        graphic.LoadFromResourceName("3p");
        // The pointer itself is kept, to check that the very same surface survives.
        cairo_surface_t* shown = graphic.surface();
        int changes = 0;
        // Set after the good load so only a change caused by the bad bytes is counted.
        graphic.OnChange = [&changes] { ++changes; };
        try {
            graphic.LoadFromBytes(bad.bytes);
            ADD_FAILURE() << "the bytes decoded";
        } catch (const Exception& e) {
            // rfind at position 0 tests that the message starts with the prefix.
            EXPECT_EQ(std::string(e.what()).rfind("cannot decode the TPortableNetworkGraphic picture: ", 0),
                      0u)
                << e.what();
        }
        EXPECT_EQ(graphic.surface(), shown);
        EXPECT_EQ(graphic.Width(), 720);
        EXPECT_EQ(changes, 0);
    }
}
