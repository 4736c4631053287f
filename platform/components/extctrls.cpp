// Images, shapes, panels and timers.
#include "components/extctrls.h"

#include <gtk/gtk.h>

#include "components/dispatch.h"

// ---- TImage ----

TImage::TImage(TComponent* owner) : TGraphicControl(owner) {
    // A new picture is drawn at once; that is no paint of the window it lies on.
    picture_.OnChange = [this] { Redraw(); };
}

bool TImage::setProperty(const std::string& prop, const PropValue& value) {
    if (prop == "Picture.Data") picture_.LoadFromFormData(value.asData(prop));
    else return TGraphicControl::setProperty(prop, value);
    return true;
}

void TImage::paint(cairo_t* cr) {
    TGraphic* graphic = picture_.Graphic();
    if (!graphic || graphic->Empty()) return;
    cairo_rectangle(cr, 0, 0, width_, height_);
    cairo_clip(cr);
    gdk_cairo_set_source_pixbuf(cr, graphic->pixbuf(), 0, 0);
    cairo_paint(cr);
}

// ---- TShape ----

TShape::TShape(TComponent* owner) : TGraphicControl(owner) {}

bool TShape::setProperty(const std::string& prop, const PropValue& value) {
    if (prop == "Brush.Color") brush_.Color = value.asColor(prop);
    else if (prop == "Pen.Color") pen_.Color = value.asColor(prop);
    else if (prop == "Pen.Width") pen_.Width = value.asInt(prop);
    else if (prop == "Shape") {
        if (value.asIdent(prop) != "stRectangle") throw EFormError("only the stRectangle shape is supported");
    } else return TGraphicControl::setProperty(prop, value);
    Invalidate();
    return true;
}

void TShape::paint(cairo_t* cr) {
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    setSourceColor(cr, brush_.Color);
    cairo_rectangle(cr, 0, 0, width_, height_);
    cairo_fill(cr);
    if (pen_.Width > 0) {
        setSourceColor(cr, pen_.Color);
        cairo_set_line_width(cr, pen_.Width);
        cairo_rectangle(cr, pen_.Width / 2.0, pen_.Width / 2.0, width_ - pen_.Width, height_ - pen_.Width);
        cairo_stroke(cr);
    }
}

// ---- TPanel ----

TPanel::TPanel(TComponent* owner) : TWinControl(owner) {
    GtkWidget* fixed = gtk_fixed_new();
    setWidget(fixed);
    setClientFixed(fixed);
}

bool TPanel::setProperty(const std::string& prop, const PropValue& value) {
    if (prop == "BevelOuter") {
        if (value.asIdent(prop) != "bvRaised") throw EFormError("only the bvRaised edge is supported");
        return true;
    }
    return TWinControl::setProperty(prop, value);
}

void TPanel::colorChanged() { invalidateRect(0, 0, width_, height_); }

void TPanel::paintClient(cairo_t* cr, const GdkRegion* region) {
    TWinControl::paintClient(cr, region);
    // The raised edge: light on the top and left, dark on the bottom and right.
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_set_line_width(cr, 1);
    cairo_set_source_rgb(cr, 1, 1, 1);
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
TTimer::~TTimer() { stop(); }

void TTimer::start() {
    if (source_ == 0 && interval_ > 0) source_ = g_timeout_add(interval_, reinterpret_cast<GSourceFunc>(onTick), this);
}

void TTimer::stop() {
    if (source_ != 0) g_source_remove(source_);
    source_ = 0;
}

void TTimer::setEnabled(bool enabled) {
    enabled_ = enabled;
    // A timer read from a form description starts once the whole form is read.
    if (Loading()) return;
    if (enabled) start();
    else stop();
}

void TTimer::setInterval(unsigned interval) {
    interval_ = interval;
    if (source_ != 0) {
        stop();
        start();
    }
}

bool TTimer::setProperty(const std::string& prop, const PropValue& value) {
    if (prop == "Interval") setInterval(static_cast<unsigned>(value.asInt(prop)));
    else if (prop == "Enabled") setEnabled(value.asBool(prop));
    else return TComponent::setProperty(prop, value);
    return true;
}

bool TTimer::bindEvent(const std::string& event, const MethodRef& method) {
    if (event != "OnTimer") return TComponent::bindEvent(event, method);
    OnTimer = methodFor<TNotifyEvent>(event, method);
    return true;
}

void TTimer::loaded() { setEnabled(enabled_); }

int TTimer::onTick(void* data) {
    auto* self = static_cast<TTimer*>(data);
    unsigned source = self->source_;
    if (self->OnTimer) dispatchEvent([self] { self->OnTimer(self); });
    // The handler may have stopped the timer, or stopped and started it again with a new source.
    if (self->source_ != source) return FALSE;
    return TRUE;
}
