// Images, shapes, panels and timers.
#include "components/extctrls.h"

#include <gtk/gtk.h>

#include "components/dispatch.h"
#include "components/propertytable.h"

// ---- TImage ----

TImage::TImage(TComponent* owner) : TGraphicControl(owner) {
    // A new picture is drawn at once; that is no paint of the window it lies on.
    picture_.OnChange = [this] { Redraw(); };
}

const PublishedNames<TComponent>& TImage::propertyTable() const {
    static const PropertyTable<TImage> table{
        TGraphicControl::propertyTable(),
        {{"Picture.Data",
          [](TImage& image, const std::string& prop, const PropValue& value) {
              image.picture_.LoadFromFormData(value.asData(prop));
          }}},
    };
    return table;
}

void TImage::paint(cairo_t* cr) {
    TGraphic* graphic = picture_.Graphic();
    // With no picture, or an empty one, nothing is drawn, so the container's background shows
    // through.
    if (!graphic || graphic->Empty()) return;
    // The clip cuts a picture larger than the control at the control's own width and height.
    cairo_rectangle(cr, 0, 0, width_, height_);
    cairo_clip(cr);
    cairo_set_source_surface(cr, graphic->surface(), 0, 0);
    cairo_paint(cr);
}

// ---- TShape ----

TShape::TShape(TComponent* owner) : TGraphicControl(owner) {}

const PublishedNames<TComponent>& TShape::propertyTable() const {
    // Each of the shape's own properties changes how it looks: the shape is drawn again once it is set.
    using Set = void (*)(TShape&, const std::string& prop, const PropValue&);
    // Wraps a setter so that each change to a property is followed by Invalidate. The captureless
    // lambdas below convert to the Set function pointer.
    auto redrawn = [](Set set) {
        return [set](TShape& shape, const std::string& prop, const PropValue& value) {
            set(shape, prop, value);
            shape.Invalidate();
        };
    };
    static const PropertyTable<TShape> table{
        TGraphicControl::propertyTable(),
        {
            {"Brush.Color", redrawn([](TShape& s, const std::string& p, const PropValue& v) {
                 s.brush_.Color = v.asColor(p);
             })},
            {"Pen.Color", redrawn([](TShape& s, const std::string& p, const PropValue& v) {
                 s.pen_.Color = v.asColor(p);
             })},
            {"Pen.Width",
             redrawn([](TShape& s, const std::string& p, const PropValue& v) { s.pen_.Width = v.asInt(p); })},
            {"Shape", redrawn([](TShape&, const std::string& p, const PropValue& v) {
                 // The value is only checked here, because paint always draws a rectangle.
                 if (v.asIdent(p) != "stRectangle")
                     throw EFormError("only the stRectangle shape is supported");
             })},
        },
    };
    return table;
}

void TShape::paint(cairo_t* cr) {
    // With antialiasing off, the edges fall on whole pixels and are not blended with the
    // background.
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    setSourceColor(cr, brush_.Color);
    cairo_rectangle(cr, 0, 0, width_, height_);
    cairo_fill(cr);
    if (pen_.Width > 0) {
        setSourceColor(cr, pen_.Color);
        cairo_set_line_width(cr, pen_.Width);
        // The outline is stroked on a rectangle inset by half the pen width, so the line stays
        // inside the control. For example, a pen of width 3 on a 40 by 20 shape strokes a 37 by 17
        // rectangle at 1.5, 1.5, which covers 0 to 40 across and 0 to 20 down.
        cairo_rectangle(cr, pen_.Width / 2.0, pen_.Width / 2.0, width_ - pen_.Width, height_ - pen_.Width);
        cairo_stroke(cr);
    }
}

// ---- TPanel ----

TPanel::TPanel(TComponent* owner) : TWinControl(owner) {
    // One GtkFixed serves as both the panel's widget and its client area, so the panel paints its
    // color and its children on its own window.
    GtkWidget* fixed = gtk_fixed_new();
    setWidget(fixed);
    setClientFixed(fixed);
}

const PublishedNames<TComponent>& TPanel::propertyTable() const {
    static const PropertyTable<TPanel> table{
        TWinControl::propertyTable(),
        {{"BevelOuter",
          [](TPanel&, const std::string& prop, const PropValue& value) {
              if (value.asIdent(prop) != "bvRaised") throw EFormError("only the bvRaised edge is supported");
          }}},
    };
    return table;
}

// The color is painted by paintClient, so the whole client area is marked for repainting.
void TPanel::colorChanged() { invalidateRect(0, 0, width_, height_); }

void TPanel::paintClient(cairo_t* cr, const GdkRegion* region) {
    // The background and the graphic children are painted first, so the edge is drawn over them.
    TWinControl::paintClient(cr, region);
    // The raised edge: light on the top and left, dark on the bottom and right.
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_set_line_width(cr, 1);
    cairo_set_source_rgb(cr, 1, 1, 1);
    // The half-pixel offsets put each one-pixel line on a row or column of pixels. With a width of
    // 100, the light line lies on column 0 and row 0, and the dark line on column 99 and on the
    // last row.
    cairo_move_to(cr, 0.5, height_ - 0.5);
    cairo_line_to(cr, 0.5, 0.5);
    cairo_line_to(cr, width_ - 0.5, 0.5);
    cairo_stroke(cr);
    cairo_set_source_rgb(cr, 0.63, 0.63, 0.63);
    cairo_move_to(cr, width_ - 0.5, 0.5);
    cairo_line_to(cr, width_ - 0.5, height_ - 0.5);
    cairo_line_to(cr, 0.5, height_ - 0.5);
    cairo_stroke(cr);
}

// ---- TTimer ----

TTimer::TTimer(TComponent* owner) : TComponent(owner) {}
// Stopping removes the scheduled tick, so no tick reaches a destroyed timer.
TTimer::~TTimer() { stop(); }

void TTimer::start() {
    // An interval of 0 leaves an enabled timer without a tick. A running timer is not scheduled a
    // second time.
    if (source_ == 0 && interval_ > 0)
        source_ = g_timeout_add(interval_, reinterpret_cast<GSourceFunc>(onTick), this);
}

void TTimer::stop() {
    if (source_ != 0) g_source_remove(source_);
    source_ = 0;
}

void TTimer::setEnabled(bool enabled) {
    // The flag is kept even while the form is loading, so that loaded() can apply it afterwards.
    enabled_ = enabled;
    // A timer read from a form description starts once the whole form is read.
    if (Loading()) return;
    if (enabled) start();
    else stop();
}

void TTimer::setInterval(unsigned interval) {
    interval_ = interval;
    // Only a running timer is restarted, and its count begins again at the new interval. A stopped
    // timer stays stopped.
    if (source_ != 0) {
        stop();
        start();
    }
}

const PublishedNames<TComponent>& TTimer::propertyTable() const {
    static const PropertyTable<TTimer> table{
        TComponent::propertyTable(),
        {
            {"Interval",
             [](TTimer& timer, const std::string& prop, const PropValue& value) {
                 timer.setInterval(static_cast<unsigned>(value.asInt(prop)));
             }},
            {"Enabled", &TTimer::setEnabled, &PropValue::asBool},
        },
        {{"OnTimer", &TTimer::OnTimer}},
    };
    return table;
}

void TTimer::loaded() { setEnabled(enabled_); }

int TTimer::onTick(void* data) {
    auto* self = static_cast<TTimer*>(data);
    // The source is read before the handler runs, so that a change made by the handler can be
    // detected.
    unsigned source = self->source_;
    if (self->OnTimer) dispatchEvent([self] { self->OnTimer(self); });
    // The handler may have stopped the timer, or stopped and started it again with a new source.
    if (self->source_ != source) return FALSE;
    return TRUE;
}
