// Extra controls: picture, shape, panel, and the timer.
#pragma once
#include "components/controls.h"

// Shows its picture at its natural size from its top-left corner, cut at its own size.
class TImage : public TGraphicControl {
public:
    explicit TImage(TComponent* owner);
    const char* ClassName() const override { return "TImage"; }
    TPicture* Picture() { return &picture_; }
    const PublishedNames<TComponent>& propertyTable() const override;
    void paint(cairo_t* cr) override;

private:
    TPicture picture_;
};

// A filled rectangle outlined with its pen.
class TShape : public TGraphicControl {
public:
    explicit TShape(TComponent* owner);
    const char* ClassName() const override { return "TShape"; }
    TBrush* Brush() { return &brush_; }
    TPen* Pen() { return &pen_; }
    const PublishedNames<TComponent>& propertyTable() const override;
    void paint(cairo_t* cr) override;

private:
    TBrush brush_;
    TPen pen_;
};

// A container with a raised edge, painted in its color.
class TPanel : public TWinControl {
public:
    explicit TPanel(TComponent* owner);
    const char* ClassName() const override { return "TPanel"; }
    const PublishedNames<TComponent>& propertyTable() const override;

protected:
    void paintClient(cairo_t* cr, const GdkRegion* region) override;
    void colorChanged() override;
};

// Calls OnTimer every Interval milliseconds while enabled. Enabling a running timer keeps its count.
class TTimer : public TComponent {
public:
    explicit TTimer(TComponent* owner);
    ~TTimer() override;
    const char* ClassName() const override { return "TTimer"; }
    bool Enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    unsigned Interval() const { return interval_; }
    void setInterval(unsigned interval);
    // True while a tick is scheduled.
    bool Running() const { return source_ != 0; }

    TNotifyEvent OnTimer;

    const PublishedNames<TComponent>& propertyTable() const override;
    void loaded() override;

private:
    static int onTick(void* self);
    void start();
    void stop();
    bool enabled_ = true;
    unsigned interval_ = 1000;
    unsigned source_ = 0;
};
