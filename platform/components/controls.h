// Controls: the common properties of everything placed in a window, graphic controls painted by their
// container, and windowed controls that are GTK widgets placed in a container's GtkFixed.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "components/classes.h"
#include "components/graphics.h"

typedef struct _GtkWidget GtkWidget;
typedef struct _GdkRectangle GdkRectangle;
typedef struct _GdkRegion GdkRegion;

class TWinControl;

class TControl : public TComponent {
public:
    explicit TControl(TComponent* owner);

    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    void setLeft(int v) { setBounds(v, top_, width_, height_); }
    void setTop(int v) { setBounds(left_, v, width_, height_); }
    void setWidth(int v) { setBounds(left_, top_, v, height_); }
    void setHeight(int v) { setBounds(left_, top_, width_, v); }
    void setBounds(int left, int top, int width, int height);

    bool Visible() const { return visible_; }
    void setVisible(bool visible);
    bool Enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    TColor Color() const { return color_; }
    void setColor(TColor color);
    TFont* Font() { return &font_; }
    const TFont* Font() const { return &font_; }
    const std::string& Caption() const { return caption_; }
    void setCaption(const std::string& caption);
    const std::string& Hint() const { return hint_; }
    void setHint(const std::string& hint);
    bool ShowHint() const { return showHint_; }
    void setShowHint(bool showHint);
    int TabOrder() const { return tabOrder_; }

    TWinControl* Parent() const { return parent_; }
    virtual void setParent(TWinControl* parent);
    // Visible itself and every container up to the window.
    bool IsShowing() const;
    // Enabled itself and every container up to the window.
    bool IsEnabledInTree() const;

    const PublishedNames<TComponent>& propertyTable() const override;

protected:
    virtual void boundsChanged(int oldLeft, int oldTop, int oldWidth, int oldHeight) {
        (void)oldLeft, (void)oldTop, (void)oldWidth, (void)oldHeight;
    }
    virtual void visibleChanged() {}
    virtual void enabledChanged() {}
    virtual void colorChanged() {}
    virtual void fontChanged() {}
    virtual void captionChanged() {}
    virtual void hintChanged() {}

    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    bool visible_ = true;
    bool enabled_ = true;
    TColor color_ = clDefault;
    TFont font_;
    std::string caption_;
    std::string hint_;
    bool showHint_ = false;
    int tabOrder_ = -1;
    TWinControl* parent_ = nullptr;
};

// A control with no window of its own: its container paints it, in creation order, under the windowed
// controls.
class TGraphicControl : public TControl {
public:
    explicit TGraphicControl(TComponent* owner);
    // Paints the control; the context is translated to its top-left corner and clipped to it.
    virtual void paint(cairo_t* cr) = 0;
    // Asks the container to repaint the control's rectangle.
    void Invalidate();
    // Draws the control's rectangle again at once, as its container lays it out. This redraw of one
    // control is no paint of the container: it runs no paint handler.
    void Redraw();
    void setParent(TWinControl* parent) override;
    // Whether the mouse resting on the control shows its Hint as a tooltip.
    bool ShowsHint() const { return showHint_ && !hint_.empty(); }

protected:
    void boundsChanged(int oldLeft, int oldTop, int oldWidth, int oldHeight) override;
    void hintChanged() override;
    void visibleChanged() override { Invalidate(); }
    void colorChanged() override { Invalidate(); }
    void fontChanged() override { Invalidate(); }
    void captionChanged() override { Invalidate(); }
};

// A control that is a GTK widget. Containers (the window, panels) also hold a GtkFixed with a window of
// its own, on which they paint their background and their graphic controls.
class TWinControl : public TControl {
public:
    explicit TWinControl(TComponent* owner);
    ~TWinControl() override;

    GtkWidget* widget() const { return widget_; }
    // The widget that takes the keyboard focus.
    virtual GtkWidget* focusWidget() const { return widget_; }
    // The GtkFixed that holds the children; nullptr for controls that hold none.
    GtkWidget* clientFixed() const { return fixed_; }

    bool CanFocus() const;
    void SetFocus();

    void setParent(TWinControl* parent) override;
    void insertControl(TControl* child);
    const std::vector<TControl*>& Controls() const { return controls_; }
    // Orders the focus chain of the children by their tab order; a child that a later shown sibling
    // covers whole (a panel) is left out at each move of the focus.
    void applyTabOrder();
    // The first control inside, in tab order, that can take the focus and that no control covers; for
    // the first focus of a window. nullptr when there is none.
    TWinControl* firstVisibleTabStop() const;

    // Marks a rectangle of the client area for repainting.
    void invalidateRect(int x, int y, int width, int height);
    // Draws a rectangle of the client area again at once, without it counting as a paint (no painted()).
    void redrawRect(int x, int y, int width, int height);
    // A cairo context on the client area's window, or nullptr when it has none yet.
    cairo_t* clientContext() const;
    // Lets the toolkit ask the client area for the tooltips of its graphic controls.
    void showGraphicHints();

protected:
    // Takes ownership of the widget and shows it according to Visible.
    void setWidget(GtkWidget* widget);
    // Makes this control a container whose children go into the given GtkFixed.
    void setClientFixed(GtkWidget* fixed);
    // Paints a region of the client area: background color, then the graphic children that meet it.
    virtual void paintClient(cairo_t* cr, const GdkRegion* region);
    // Told once the toolkit's paint of the client area (an expose) is done.
    virtual void painted() {}
    // Controls whose height follows their font (edits, the combo box).
    virtual bool autoHeight() const { return false; }
    void placeWidget();

    void boundsChanged(int oldLeft, int oldTop, int oldWidth, int oldHeight) override;
    void visibleChanged() override;
    void enabledChanged() override;

private:
    static int onExpose(GtkWidget* fixed, void* event, TWinControl* self);
    static int onFocus(GtkWidget* fixed, int direction, TWinControl* self);
    // The children's focus chain: in tab order, without those a shown sibling covers.
    void setFocusChain();
    static int onQueryTooltip(GtkWidget* fixed, int x, int y, int keyboard, void* tooltip, TWinControl* self);
    GtkWidget* widget_ = nullptr;
    GtkWidget* fixed_ = nullptr;
    bool graphicHints_ = false;
    std::vector<TControl*> controls_;
};

// Applies a color to a widget's background, and a font and text color to a widget.
void modifyBackground(GtkWidget* widget, TColor color);
void modifyFont(GtkWidget* widget, const TFont& font);
