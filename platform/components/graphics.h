// Fonts, pens, brushes, pictures decoded from named resources, and the canvas that draws on a control.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "components/classes.h"

typedef struct _GdkPixbuf GdkPixbuf;
typedef struct _PangoFontDescription PangoFontDescription;
typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

// The screen's resolution that turns points into pixels.
constexpr int ScreenPixelsPerInch = 96;

enum TFontStyle : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = unsigned;

class TFont {
public:
    // Typeface name: a family ("Times New Roman"), "default", or an X logical font description.
    const std::string& Name() const { return name_; }
    void setName(const std::string& name);
    // Height in pixels: negative for the characters' height, positive for the character cell; 0 for
    // the theme's size.
    int Height() const { return height_; }
    void setHeight(int height);
    // Size in points, derived from the height at the screen's resolution.
    int Size() const;
    void setSize(int points);
    TFontStyles Style() const { return style_; }
    void setStyle(TFontStyles style);
    TColor Color() const { return color_; }
    void setColor(TColor color);

    bool setProperty(const std::string& prop, const PropValue& value);
    // The Pango description of this font, one shared by every font of the same name, height and style
    // while any of them uses it.
    const PangoFontDescription* describe() const;

    std::function<void()> OnChange;

private:
    void changed();
    mutable std::shared_ptr<PangoFontDescription> description_;
    std::string name_ = "default";
    int height_ = 0;
    TFontStyles style_ = 0;
    TColor color_ = clDefault;
};

class TPen {
public:
    TColor Color = clBlack;
    int Width = 1;
};

enum class TBrushStyle { bsSolid, bsClear };
class TBrush {
public:
    TColor Color = clWhite;
    TBrushStyle Style = TBrushStyle::bsSolid;
};

// A decoded picture. Loading replaces the image whatever its size, and reports the change. PNG data is
// decoded straight into the image cairo draws, so no paint converts it; other kinds are decoded by the
// toolkit's image loaders and converted for cairo once, at their first paint. Each load decodes anew.
class TGraphic {
public:
    TGraphic() = default;
    TGraphic(const TGraphic&) = delete;
    TGraphic& operator=(const TGraphic&) = delete;
    virtual ~TGraphic();
    virtual const char* ClassName() const = 0;
    // The resource type this kind of picture takes ("PNG", "BMP", "ICO").
    virtual const char* ResourceType() const = 0;

    // Decodes the named resource of this picture's own type; raises EResNotFound for a missing
    // name or another type, Exception for bytes that do not decode.
    void LoadFromResourceName(const std::string& name);
    void LoadFromBytes(std::string_view bytes);

    int Width() const;
    int Height() const;
    bool Empty() const { return !surface_ && !pixbuf_; }
    // The picture as cairo draws it; nullptr when empty.
    cairo_surface_t* surface() const;
    // The picture as the toolkit's widgets show it (a button's glyph, the window icon); nullptr when
    // empty. Each form is made from the other the first time it is asked for, and kept until the next load.
    GdkPixbuf* pixbuf() const;

    std::function<void()> OnChange;

private:
    void replace(cairo_surface_t* surface, GdkPixbuf* pixbuf);
    mutable cairo_surface_t* surface_ = nullptr;
    mutable GdkPixbuf* pixbuf_ = nullptr;
};

class TPortableNetworkGraphic : public TGraphic {
public:
    const char* ClassName() const override { return "TPortableNetworkGraphic"; }
    const char* ResourceType() const override { return "PNG"; }
};

class TBitmap : public TGraphic {
public:
    const char* ClassName() const override { return "TBitmap"; }
    const char* ResourceType() const override { return "BMP"; }
};

class TIcon : public TGraphic {
public:
    const char* ClassName() const override { return "TIcon"; }
    const char* ResourceType() const override { return "ICO"; }
};

// Holds one picture object of a fixed kind.
class TPicture {
public:
    TGraphic* Graphic() const { return graphic_.get(); }
    void setGraphic(std::unique_ptr<TGraphic> graphic);
    // Reads a picture stored in a form description: its class name as a length-prefixed text, a
    // 32-bit little-endian byte count, then the bytes of the picture file.
    void LoadFromFormData(const std::string& data);

    std::function<void()> OnChange;

private:
    std::unique_ptr<TGraphic> graphic_;
};

// Where a canvas draws: a cairo context already clipped and translated to a control's rectangle.
class TCanvasTarget {
public:
    virtual ~TCanvasTarget() = default;
    // nullptr when the control cannot be drawn on now (not realised); the caller destroys the context.
    virtual cairo_t* beginCanvasDrawing() = 0;
};

// Draws at once on the surface of a control, outside any paint.
class TCanvas {
public:
    explicit TCanvas(TCanvasTarget& target) : target_(target) {}
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;
    ~TCanvas();
    TPen Pen;
    TBrush Brush;
    TFont Font;

    // While one lives, the drawing calls of the canvas share one context, taken at the first of them,
    // instead of one each: for a run of drawing calls within one handler. They may nest.
    class Drawing {
    public:
        explicit Drawing(TCanvas& canvas) : canvas_(canvas) { ++canvas_.drawings_; }
        Drawing(const Drawing&) = delete;
        Drawing& operator=(const Drawing&) = delete;
        ~Drawing();

    private:
        TCanvas& canvas_;
    };

    // Fills [x1, x2) x [y1, y2) with the brush (when solid) and outlines it with the pen, the pen's
    // stroke centred on the outermost pixels. A rectangle with no width or height draws nothing.
    void Rectangle(int x1, int y1, int x2, int y2);
    int TextWidth(const std::string& text);
    int TextHeight(const std::string& text);
    // Writes text with the top-left corner of its line box at (x, y); a solid brush fills the box first.
    void TextOut(int x, int y, const std::string& text);

private:
    // The context of one drawing call, with its state saved; endDrawing puts it back or destroys it.
    cairo_t* beginDrawing();
    void endDrawing(cairo_t* cr);
    TCanvasTarget& target_;
    int drawings_ = 0;
    cairo_t* held_ = nullptr;
};

// cairo helpers shared by the controls' painting.
void setSourceColor(cairo_t* cr, TColor color);
// Width and height of a text's line box in a font, in pixels.
void measureText(const TFont& font, const std::string& text, int& width, int& height);
// Draws text in a font with its line box's top-left corner at (x, y).
void drawText(cairo_t* cr, const TFont& font, const std::string& text, double x, double y, TColor fallback);
