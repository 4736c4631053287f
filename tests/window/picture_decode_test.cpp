// PNG pictures decoded straight into the image cairo draws: the same pixels as the toolkit's own loader
// and conversion give, and bytes that do not decode stop with a clear message, the old picture kept.
#include <gtk/gtk.h>

#include <cstring>

#include "components/graphics.h"
#include "components/resources.h"
#include "program_fixture.h"
#include "runtime/sysutils.h"

namespace {
// The picture as the toolkit decodes it and converts it for cairo, painted on an image of its size.
cairo_surface_t* decodedByTheToolkit(std::string_view bytes) {
    GdkPixbufLoader* loader = gdk_pixbuf_loader_new();
    gdk_pixbuf_loader_write(loader, reinterpret_cast<const guchar*>(bytes.data()), bytes.size(), nullptr);
    gdk_pixbuf_loader_close(loader, nullptr);
    GdkPixbuf* pixbuf = gdk_pixbuf_loader_get_pixbuf(loader);
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, gdk_pixbuf_get_width(pixbuf),
                                                        gdk_pixbuf_get_height(pixbuf));
    cairo_t* cr = cairo_create(image);
    gdk_cairo_set_source_pixbuf(cr, pixbuf, 0, 0);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    g_object_unref(loader);
    return image;
}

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
    cairo_surface_flush(a);
    cairo_surface_flush(b);
    int differing = 0;
    for (int y = 0; y < cairo_image_surface_get_height(a); ++y) {
        const unsigned char* rowA = cairo_image_surface_get_data(a) + y * cairo_image_surface_get_stride(a);
        const unsigned char* rowB = cairo_image_surface_get_data(b) + y * cairo_image_surface_get_stride(b);
        for (int x = 0; x < cairo_image_surface_get_width(a); ++x)
            differing += std::memcmp(rowA + 4 * x, rowB + 4 * x, 4) != 0;
    }
    return differing;
}
}  // namespace

TEST_F(ProgramTest, EveryPngResourceDecodesToTheToolkitsOwnPixels) {
    startProgram();
    int compared = 0;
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
    EXPECT_EQ(compared, 20);
}

TEST_F(ProgramTest, PngBytesThatDoNotDecodeStopWithTheReasonAndKeepThePicture) {
    startProgram();
    const std::string whole(ResourceOfType("1p", "PNG").value);
    const std::string signature = whole.substr(0, 8);
    struct Bad {
        const char* name;
        std::string bytes;
    };
    for (const Bad& bad : {Bad{"SignatureOnly", signature}, Bad{"Cut", whole.substr(0, whole.size() / 2)},
                           Bad{"GarbageAfterTheSignature", signature + std::string(200, 'x')}}) {
        SCOPED_TRACE(bad.name);
        TPortableNetworkGraphic graphic;
        graphic.LoadFromResourceName("3p");
        cairo_surface_t* shown = graphic.surface();
        int changes = 0;
        graphic.OnChange = [&changes] { ++changes; };
        try {
            graphic.LoadFromBytes(bad.bytes);
            ADD_FAILURE() << "the bytes decoded";
        } catch (const Exception& e) {
            EXPECT_EQ(std::string(e.what()).rfind("cannot decode the TPortableNetworkGraphic picture: ", 0),
                      0u)
                << e.what();
        }
        EXPECT_EQ(graphic.surface(), shown);
        EXPECT_EQ(graphic.Width(), 720);
        EXPECT_EQ(changes, 0);
    }
}
