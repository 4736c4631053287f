// Fonts, pens and brushes, pictures decoded from named resources, and drawing text and shapes on a canvas.
#include "components/graphics.h"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gdk/gdk.h>
#include <pango/pangocairo.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <tuple>
#include <vector>

#include "components/pngdecode.h"
#include "components/propertytable.h"
#include "components/resources.h"

// ---- TFont ----

void TFont::changed() {
    // Every setter ends here: dropping the cached Pango description makes describe find or build
    // one for the changed font, then OnChange runs.
    description_.reset();
    if (OnChange) OnChange();
}

void TFont::setName(const std::string& name) {
    name_ = name;
    changed();
}

void TFont::setHeight(int height) {
    height_ = height;
    changed();
}

// A negative Height is a character height in pixels, and Size converts it to points and back: at
// 96 pixels per inch, Height -16 gives Size 12, and setSize(12) gives Height -16.
int TFont::Size() const { return -static_cast<int>(std::lround(height_ * 72.0 / ScreenPixelsPerInch)); }

void TFont::setSize(int points) {
    height_ = -static_cast<int>(std::lround(points * static_cast<double>(ScreenPixelsPerInch) / 72.0));
    changed();
}

void TFont::setStyle(TFontStyles style) {
    style_ = style;
    changed();
}

void TFont::setColor(TColor color) {
    color_ = color;
    changed();
}

bool TFont::setProperty(const std::string& prop, const PropValue& value) {
    static const PropertyTable<TFont, TFont> table{
        nullptr,
        {
            {"Name", &TFont::setName, &PropValue::asString},
            {"Height", &TFont::setHeight, &PropValue::asInt},
            {"Size", &TFont::setSize, &PropValue::asInt},
            {"Color", &TFont::setColor, &PropValue::asColor},
            {"Style",
             [](TFont& font, const std::string& prop, const PropValue& value) {
                 // The whole set is read before setStyle, so an unknown item throws and leaves the
                 // style as it was; an empty set clears every style.
                 if (value.kind != PropValue::Kind::Set)
                     throw EFormError(prop + " needs a set such as [fsBold]");
                 TFontStyles style = 0;
                 for (const auto& item : value.items) {
                     if (item == "fsBold") style |= fsBold;
                     else if (item == "fsItalic") style |= fsItalic;
                     else if (item == "fsUnderline") style |= fsUnderline;
                     else if (item == "fsStrikeOut") style |= fsStrikeOut;
                     else throw EFormError("unknown font style " + item);
                 }
                 font.setStyle(style);
             }},
        },
    };
    return table.set(*this, prop, value);
}

namespace {
// The fields of an X logical font description: "-foundry-family-weight-slant-...".
std::vector<std::string> xlfdFields(const std::string& name) {
    std::vector<std::string> fields;
    // Starting at 1 skips the leading dash, and running while start is within the name gives a
    // trailing dash a last empty field: -adobe-helvetica-bold-r-normal yields adobe, helvetica,
    // bold, r and normal.
    size_t start = 1;
    while (start <= name.size()) {
        size_t dash = name.find('-', start);
        if (dash == std::string::npos) dash = name.size();
        fields.push_back(name.substr(start, dash - start));
        start = dash + 1;
    }
    return fields;
}
}  // namespace

namespace {
PangoFontDescription* newDescription(const std::string& name, int height, TFontStyles style) {
    PangoFontDescription* desc = pango_font_description_new();
    std::string family = name;
    PangoWeight weight = (style & fsBold) ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL;
    PangoStyle slant = (style & fsItalic) ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL;
    // An X font name supplies the family and can add bold or italic (slant i or o) but never
    // removes what the style asks for; with no family field the family is serif.
    if (!family.empty() && family[0] == '-') {
        auto fields = xlfdFields(family);
        family = fields.size() > 1 ? fields[1] : "serif";
        if (fields.size() > 2 && fields[2] == "bold") weight = PANGO_WEIGHT_BOLD;
        if (fields.size() > 3 && (fields[3] == "i" || fields[3] == "o")) slant = PANGO_STYLE_ITALIC;
    }
    if (family == "default" || family.empty()) {
        PangoFontDescription* theme = pango_font_description_from_string("Sans 10");
        pango_font_description_merge(desc, theme, TRUE);
        pango_font_description_free(theme);
    } else {
        pango_font_description_set_family(desc, family.c_str());
        pango_font_description_set_size(desc, 10 * PANGO_SCALE);
    }
    pango_font_description_set_weight(desc, weight);
    pango_font_description_set_style(desc, slant);
    // A negative height sets the characters' size directly, Height -16 giving 16 pixels; a
    // positive one is a whole cell, 20 giving 17 pixels; zero keeps the size set above.
    if (height < 0) {
        pango_font_description_set_absolute_size(desc, -height * PANGO_SCALE);
    } else if (height > 0) {
        // A cell height holds the characters plus the leading; the characters take about 85 % of it.
        pango_font_description_set_absolute_size(desc, height * 0.85 * PANGO_SCALE);
    }
    return desc;
}
}  // namespace

const PangoFontDescription* TFont::describe() const {
    // A window has a handful of distinct fonts, asked for at each text drawn: each is described once.
    // The fonts no one uses any more leave the list as it grows.
    static std::map<std::tuple<std::string, int, TFontStyles>, std::weak_ptr<PangoFontDescription>> described;
    // The key keeps only bold and italic, the styles a description carries, so underlined and
    // plain fonts share one. Weak references let a description live only while some font holds it;
    // past 64 entries, each newly built description clears the expired ones.
    if (description_) return description_.get();
    std::weak_ptr<PangoFontDescription>& shared = described[{name_, height_, style_ & (fsBold | fsItalic)}];
    description_ = shared.lock();
    if (!description_) {
        description_.reset(newDescription(name_, height_, style_), pango_font_description_free);
        shared = description_;
        if (described.size() > 64)
            std::erase_if(described, [](const auto& entry) { return entry.second.expired(); });
    }
    return description_.get();
}

// ---- pictures ----

namespace {
// cairo keeps each pixel premultiplied by its alpha; the toolkit's pictures keep plain color.
GdkPixbuf* pixbufFrom(cairo_surface_t* surface) {
    cairo_surface_flush(surface);
    // Only ARGB32 has an alpha channel; any other format is taken as opaque and gives a
    // three-channel picture.
    const bool alpha = cairo_image_surface_get_format(surface) == CAIRO_FORMAT_ARGB32;
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, alpha, 8, width, height);
    const int rowstride = gdk_pixbuf_get_rowstride(pixbuf);
    guchar* pixels = gdk_pixbuf_get_pixels(pixbuf);
    for (int y = 0; y < height; ++y) {
        const auto* in = reinterpret_cast<const uint32_t*>(data + size_t(y) * stride);
        guchar* out = pixels + size_t(y) * rowstride;
        for (int x = 0; x < width; ++x) {
            // Each pixel is a native 32-bit word with alpha in the top byte and red, green and
            // blue below, hence the shifts 16, 8 and 0.
            const uint32_t p = in[x];
            const unsigned a = alpha ? p >> 24 : 255;
            for (int shift : {16, 8, 0}) {
                // Color is divided back by alpha with rounding: alpha 128 and stored 64 give (64 *
                // 255 + 64) / 128 = 128; a fully transparent pixel gives 0 rather than a division
                // by zero.
                const unsigned c = (p >> shift) & 0xff;
                *out++ = static_cast<guchar>(a == 255 ? c : a == 0 ? 0 : (c * 255 + a / 2) / a);
            }
            if (alpha) *out++ = static_cast<guchar>(a);
        }
    }
    return pixbuf;
}

// The toolkit's own conversion, taken from the pattern it makes.
cairo_surface_t* surfaceFrom(GdkPixbuf* pixbuf) {
    // The 1-by-1 surface only provides a context; the pattern's surface holds the converted pixels
    // and is referenced before the context and its pattern go, so the caller owns one reference.
    cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* cr = cairo_create(scratch);
    gdk_cairo_set_source_pixbuf(cr, pixbuf, 0, 0);
    cairo_surface_t* image = nullptr;
    cairo_pattern_get_surface(cairo_get_source(cr), &image);
    cairo_surface_reference(image);
    cairo_destroy(cr);
    cairo_surface_destroy(scratch);
    return image;
}

// The picture decoded by the toolkit's image loaders, or nullptr with the reason in `reason`.
GdkPixbuf* decodeWithLoaders(std::string_view bytes, std::string& reason) {
    GError* error = nullptr;
    GdkPixbufLoader* loader = gdk_pixbuf_loader_new();
    bool ok =
        gdk_pixbuf_loader_write(loader, reinterpret_cast<const guchar*>(bytes.data()), bytes.size(), &error);
    // close runs even after a failed write so the loader is finished either way, and gets the
    // error pointer only when write left it unset, since a GError is set once.
    ok = gdk_pixbuf_loader_close(loader, ok ? &error : nullptr) && ok;
    GdkPixbuf* decoded = ok ? gdk_pixbuf_loader_get_pixbuf(loader) : nullptr;
    if (!decoded) reason = error ? error->message : "unknown format";
    if (error) g_error_free(error);
    // The loader owns the picture it returns, so a reference is taken before the loader is
    // released.
    if (decoded) g_object_ref(decoded);
    g_object_unref(loader);
    return decoded;
}
}  // namespace

TGraphic::~TGraphic() { replace(nullptr, nullptr); }

// Takes over one reference to each, either may be null, and releases what was held; the destructor
// passes two nulls.
void TGraphic::replace(cairo_surface_t* surface, GdkPixbuf* pixbuf) {
    if (surface_) cairo_surface_destroy(surface_);
    if (pixbuf_) g_object_unref(pixbuf_);
    surface_ = surface;
    pixbuf_ = pixbuf;
}

void TGraphic::LoadFromResourceName(const std::string& name) {
    LoadFromBytes(ResourceOfType(name, ResourceType()).value);
}

void TGraphic::LoadFromBytes(std::string_view bytes) {
    std::string reason;
    cairo_surface_t* surface = nullptr;
    GdkPixbuf* pixbuf = nullptr;
    // PNG data becomes a surface through DecodePng, anything else a pixbuf through the toolkit's
    // loaders; a failed decode throws before replace, so the previous picture stays.
    if (IsPng(bytes)) surface = DecodePng(bytes, reason);
    else pixbuf = decodeWithLoaders(bytes, reason);
    if (!surface && !pixbuf)
        throw Exception(std::string("cannot decode the ") + ClassName() + " picture: " + reason);
    replace(surface, pixbuf);
    if (OnChange) OnChange();
}

int TGraphic::Width() const {
    return surface_ ? cairo_image_surface_get_width(surface_) : pixbuf_ ? gdk_pixbuf_get_width(pixbuf_) : 0;
}
int TGraphic::Height() const {
    return surface_ ? cairo_image_surface_get_height(surface_) : pixbuf_ ? gdk_pixbuf_get_height(pixbuf_) : 0;
}

GdkPixbuf* TGraphic::pixbuf() const {
    // Each form is made from the other on first request and kept until replace, so a loaded
    // picture converts at most once each way.
    if (!pixbuf_ && surface_) pixbuf_ = pixbufFrom(surface_);
    return pixbuf_;
}

cairo_surface_t* TGraphic::surface() const {
    if (!surface_ && pixbuf_) surface_ = surfaceFrom(pixbuf_);
    return surface_;
}

void TPicture::setGraphic(std::unique_ptr<TGraphic> graphic) {
    graphic_ = std::move(graphic);
    // The graphic's changes are passed on to the picture's OnChange, which also runs once for the
    // new graphic, null included.
    if (graphic_)
        graphic_->OnChange = [this] {
            if (OnChange) OnChange();
        };
    if (OnChange) OnChange();
}

void TPicture::LoadFromFormData(const std::string& data) {
    if (data.empty()) throw EFormError("empty picture data");
    // Form data is one length byte, the class name, a 4-byte little-endian size, then exactly that
    // many bytes: TBitmap with size bytes 10 00 00 00 means 16 bytes, 1 + 7 + 4 + 16 = 28 in all.
    size_t nameLength = static_cast<unsigned char>(data[0]);
    if (data.size() < 1 + nameLength + 4) throw EFormError("truncated picture data");
    std::string className = data.substr(1, nameLength);
    uint32_t count = 0;
    for (int i = 3; i >= 0; --i) count = (count << 8) | static_cast<unsigned char>(data[1 + nameLength + i]);
    if (data.size() != 1 + nameLength + 4 + count)
        throw EFormError("picture data of " + className + " has the wrong size");
    std::unique_ptr<TGraphic> graphic;
    if (className == "TPortableNetworkGraphic") graphic = std::make_unique<TPortableNetworkGraphic>();
    else if (className == "TBitmap") graphic = std::make_unique<TBitmap>();
    else if (className == "TIcon") graphic = std::make_unique<TIcon>();
    else throw EFormError("unknown picture class " + className);
    graphic->LoadFromBytes(data.substr(1 + nameLength + 4));
    setGraphic(std::move(graphic));
}

// ---- drawing ----

void setSourceColor(cairo_t* cr, TColor color) {
    cairo_set_source_rgb(cr, redOf(color) / 255.0, greenOf(color) / 255.0, blueOf(color) / 255.0);
}

namespace {
// One layout measures and draws every text. It is made on the screen's own kind of surface, with its
// font options, so that measuring and drawing share one set of fonts; and a text measured and then drawn
// in the same font (the score, each tick) is laid out once. Before the display is open, on an image.
PangoLayout* textLayout(const TFont& font, const std::string& text) {
    static PangoLayout* onScreen = nullptr;
    static PangoLayout* onImage = nullptr;
    GdkWindow* root = gdk_get_default_root_window();
    PangoLayout*& layout = root ? onScreen : onImage;
    if (!layout) {
        cairo_surface_t* image = root ? nullptr : cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
        // The context serves only to create the layout and is destroyed at once.
        cairo_t* cr = root ? gdk_cairo_create(root) : cairo_create(image);
        layout = pango_cairo_create_layout(cr);
        cairo_destroy(cr);
        if (image) cairo_surface_destroy(image);
    }
    const PangoFontDescription* desc = font.describe();
    const PangoFontDescription* current = pango_layout_get_font_description(layout);
    if (!current || !pango_font_description_equal(current, desc))
        pango_layout_set_font_description(layout, desc);
    if (std::string_view(pango_layout_get_text(layout)) != text)
        pango_layout_set_text(layout, text.c_str(), static_cast<int>(text.size()));
    return layout;
}
}  // namespace

void measureText(const TFont& font, const std::string& text, int& width, int& height) {
    pango_layout_get_pixel_size(textLayout(font, text), &width, &height);
}

void drawText(cairo_t* cr, const TFont& font, const std::string& text, double x, double y, TColor fallback) {
    PangoLayout* layout = textLayout(font, text);
    // The layout is updated to this context's transformation and font options before drawing; a
    // font color of clDefault takes the fallback.
    pango_cairo_update_layout(cr, layout);
    setSourceColor(cr, font.Color() == clDefault ? fallback : font.Color());
    cairo_move_to(cr, x, y);
    pango_cairo_show_layout(cr, layout);
}

TCanvas::~TCanvas() {
    if (held_) cairo_destroy(held_);
}

TCanvas::Drawing::~Drawing() {
    // Drawing scopes nest; when the last one closes, the context they shared is destroyed.
    if (--canvas_.drawings_ == 0 && canvas_.held_) {
        cairo_destroy(canvas_.held_);
        canvas_.held_ = nullptr;
    }
}

cairo_t* TCanvas::beginDrawing() {
    // Inside a Drawing scope the first context obtained stays in held_ and serves each later call,
    // saved here and restored by endDrawing; outside any scope each call gets a context that
    // endDrawing destroys. Null means nothing can be drawn now.
    cairo_t* cr = held_ ? held_ : target_.beginCanvasDrawing();
    if (!cr) return nullptr;
    if (drawings_ > 0) {
        held_ = cr;
        cairo_save(cr);
    }
    return cr;
}

void TCanvas::endDrawing(cairo_t* cr) {
    if (cr == held_) cairo_restore(cr);
    else cairo_destroy(cr);
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2) {
    // x2 and y2 are exclusive, and an empty or inverted rectangle draws nothing.
    if (x2 <= x1 || y2 <= y1) return;
    cairo_t* cr = beginDrawing();
    if (!cr) return;
    // Without antialiasing, and with the outline traced through pixel centers, a 1-pixel pen
    // covers exactly the outer pixels: Rectangle(0, 0, 10, 10) fills pixels 0 to 9 and outlines
    // rows and columns 0 and 9.
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    if (Brush.Style == TBrushStyle::bsSolid) {
        setSourceColor(cr, Brush.Color);
        cairo_rectangle(cr, x1, y1, x2 - x1, y2 - y1);
        cairo_fill(cr);
    }
    if (Pen.Width > 0) {
        setSourceColor(cr, Pen.Color);
        cairo_set_line_width(cr, Pen.Width);
        cairo_rectangle(cr, x1 + 0.5, y1 + 0.5, x2 - x1 - 1, y2 - y1 - 1);
        cairo_stroke(cr);
    }
    endDrawing(cr);
}

int TCanvas::TextWidth(const std::string& text) {
    int w, h;
    measureText(Font, text, w, h);
    return w;
}

int TCanvas::TextHeight(const std::string& text) {
    int w, h;
    measureText(Font, text, w, h);
    return h;
}

void TCanvas::TextOut(int x, int y, const std::string& text) {
    cairo_t* cr = beginDrawing();
    if (!cr) return;
    // A solid brush first fills the measured box of the text over what was there; a font without
    // its own color draws in black.
    if (Brush.Style == TBrushStyle::bsSolid) {
        int w, h;
        measureText(Font, text, w, h);
        setSourceColor(cr, Brush.Color);
        cairo_rectangle(cr, x, y, w, h);
        cairo_fill(cr);
    }
    drawText(cr, Font, text, x, y, clBlack);
    endDrawing(cr);
}
