// Controls: placing widgets in their container, painting graphic controls, focus, tooltips and appearance.
#include "components/controls.h"

#include <gtk/gtk.h>

#include <algorithm>

#include "components/displayable.h"
#include "components/propertytable.h"

// ---- TControl ----

TControl::TControl(TComponent* owner) : TComponent(owner) {
    // Every change to the font, including one from a description's "Font." entries, runs
    // fontChanged.
    font_.OnChange = [this] { fontChanged(); };
}

// Unchanged bounds return early, so boundsChanged runs only on a real change. The old rectangle is
// passed on so that a graphic control can repaint the place it left.
void TControl::setBounds(int left, int top, int width, int height) {
    if (left == left_ && top == top_ && width == width_ && height == height_) return;
    int oldLeft = left_, oldTop = top_, oldWidth = width_, oldHeight = height_;
    left_ = left, top_ = top, width_ = width, height_ = height;
    boundsChanged(oldLeft, oldTop, oldWidth, oldHeight);
}

// As in setEnabled, an equal value returns early, so the hook runs only on a real change.
void TControl::setVisible(bool visible) {
    if (visible == visible_) return;
    visible_ = visible;
    visibleChanged();
}

void TControl::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    enabledChanged();
}

// Unlike the bounds, visibility and enabling, a color, caption or hint runs its hook even when the
// value is unchanged.
void TControl::setColor(TColor color) {
    color_ = color;
    colorChanged();
}

void TControl::setCaption(const std::string& caption) {
    caption_ = caption;
    captionChanged();
}

void TControl::setHint(const std::string& hint) {
    hint_ = hint;
    hintChanged();
}

void TControl::setShowHint(bool showHint) {
    showHint_ = showHint;
    hintChanged();
}

// Records the parent and appends this control to the parent's list. That list gives both the
// painting and stacking order and the fallback tab order.
void TControl::setParent(TWinControl* parent) {
    parent_ = parent;
    if (parent) parent->insertControl(this);
}

// The control shows only when it and every ancestor are visible. IsEnabledInTree applies the same
// walk to Enabled.
bool TControl::IsShowing() const {
    for (const TControl* c = this; c; c = c->Parent())
        if (!c->Visible()) return false;
    return true;
}

bool TControl::IsEnabledInTree() const {
    for (const TControl* c = this; c; c = c->Parent())
        if (!c->Enabled()) return false;
    return true;
}

// The table is chained to TComponent's. TabOrder is written straight into its field, with no hook.
// Names starting with "Font." go to the font with the prefix removed: "Font.Color" becomes
// font_.setProperty("Color", v).
const PublishedNames<TComponent>& TControl::propertyTable() const {
    static const PropertyTable<TControl> table{
        TComponent::propertyTable(),
        {
            {"Left", &TControl::setLeft, &PropValue::asInt},
            {"Top", &TControl::setTop, &PropValue::asInt},
            {"Width", &TControl::setWidth, &PropValue::asInt},
            {"Height", &TControl::setHeight, &PropValue::asInt},
            {"Visible", &TControl::setVisible, &PropValue::asBool},
            {"Enabled", &TControl::setEnabled, &PropValue::asBool},
            {"Color", &TControl::setColor, &PropValue::asColor},
            {"Caption", &TControl::setCaption, &PropValue::asString},
            {"Hint", &TControl::setHint, &PropValue::asString},
            {"ShowHint", &TControl::setShowHint, &PropValue::asBool},
            {"TabOrder", &TControl::tabOrder_, &PropValue::asInt},
        },
        {},
        {{"Font.", [](TControl& c, const std::string& rest,
                      const PropValue& v) { return c.font_.setProperty(rest, v); }}},
    };
    return table;
}

// ---- TGraphicControl ----

TGraphicControl::TGraphicControl(TComponent* owner) : TControl(owner) {}

// A graphic control has no widget of its own: once parented, its rectangle is invalidated so the
// parent paints it. Its hint is also registered with the parent.
void TGraphicControl::setParent(TWinControl* parent) {
    TControl::setParent(parent);
    Invalidate();
    hintChanged();
}

// This only switches on the parent's tooltip query. Nothing here switches it off again;
// onQueryTooltip checks ShowsHint each time.
void TGraphicControl::hintChanged() {
    if (parent_ && ShowsHint()) parent_->showGraphicHints();
}

void TGraphicControl::Invalidate() {
    if (parent_) parent_->invalidateRect(left_, top_, width_, height_);
}

void TGraphicControl::Redraw() {
    if (parent_) parent_->redrawRect(left_, top_, width_, height_);
}

// Both rectangles are repainted. A move from (0,0,10,10) to (5,0,10,10) clears the strip x 0–4 and
// paints the new place.
void TGraphicControl::boundsChanged(int oldLeft, int oldTop, int oldWidth, int oldHeight) {
    if (parent_) parent_->invalidateRect(oldLeft, oldTop, oldWidth, oldHeight);
    Invalidate();
}

// ---- TWinControl ----

TWinControl::TWinControl(TComponent* owner) : TControl(owner) {}

TWinControl::~TWinControl() {
    // The window destroys its widget tree; a child widget only drops our reference.
    if (widget_) g_object_unref(widget_);
}

// g_object_ref_sink takes the widget's floating reference, and the destructor releases it.
// Visibility and enabling set before the widget existed are applied here.
void TWinControl::setWidget(GtkWidget* widget) {
    widget_ = widget;
    g_object_ref_sink(widget_);
    if (visible_) gtk_widget_show(widget_);
    gtk_widget_set_sensitive(widget_, enabled_);
}

// The client area gets its own GdkWindow, so expose, focus and tooltip events arrive in its
// coordinates. This window is also the one restackInCreationOrder and invalidateRect work on.
void TWinControl::setClientFixed(GtkWidget* fixed) {
    fixed_ = fixed;
    gtk_fixed_set_has_window(GTK_FIXED(fixed_), TRUE);
    gtk_widget_set_size_request(fixed_, 1, 1);
    g_signal_connect(fixed_, "expose-event", G_CALLBACK(onExpose), this);
    g_signal_connect(fixed_, "focus", G_CALLBACK(onFocus), this);
    gtk_widget_show(fixed_);
}

// The widget enters the parent's client area only when both exist. placeWidget then applies the
// size.
void TWinControl::setParent(TWinControl* parent) {
    TControl::setParent(parent);
    if (parent && parent->clientFixed() && widget_) {
        gtk_fixed_put(GTK_FIXED(parent->clientFixed()), widget_, left_, top_);
        placeWidget();
    }
}

void TWinControl::insertControl(TControl* child) { controls_.push_back(child); }

void TWinControl::placeWidget() {
    if (!widget_) return;
    // Width and height are kept at least 1. A control with autoHeight gets -1, so the widget takes
    // its natural height.
    gtk_widget_set_size_request(widget_, std::max(width_, 1), autoHeight() ? -1 : std::max(height_, 1));
    // The widget is moved only once it is a child of this client area; before setParent puts it
    // there, only its size is set.
    if (parent_ && parent_->clientFixed() && gtk_widget_get_parent(widget_) == parent_->clientFixed())
        gtk_fixed_move(GTK_FIXED(parent_->clientFixed()), widget_, left_, top_);
}

void TWinControl::boundsChanged(int, int, int, int) { placeWidget(); }

namespace {
// Showing a widget raises its windows above every sibling; lay the container's child windows out again
// in creation order, the later above the earlier, as the controls are stacked.
void restackInCreationOrder(const TWinControl& container) {
    // An unrealized client area has no window yet, so there is nothing to restack.
    GdkWindow* window = container.clientFixed() ? gtk_widget_get_window(container.clientFixed()) : nullptr;
    if (!window) return;
    GList* children = gdk_window_get_children(window);
    for (TControl* c : container.Controls()) {
        auto* control = dynamic_cast<TWinControl*>(c);
        if (!control || !control->widget() || !gtk_widget_get_mapped(control->widget())) continue;
        for (GList* l = children; l; l = l->next) {
            auto* child = static_cast<GdkWindow*>(l->data);
            gpointer owner = nullptr;
            gdk_window_get_user_data(child, &owner);
            auto* widget = static_cast<GtkWidget*>(owner);
            // Every child window that belongs to the control's widget or to a widget inside it is
            // raised. Controls are visited in creation order, so the last created ends up on top.
            if (widget && (widget == control->widget() || gtk_widget_is_ancestor(widget, control->widget())))
                gdk_window_raise(child);
        }
    }
    g_list_free(children);
}
}  // namespace

void TWinControl::visibleChanged() {
    if (!widget_) return;
    if (visible_) {
        gtk_widget_show(widget_);
        // The widget is shown first and the parent restacked after, because showing it has just
        // raised it above later siblings.
        if (parent_) restackInCreationOrder(*parent_);
    } else {
        gtk_widget_hide(widget_);
    }
}

void TWinControl::enabledChanged() {
    if (widget_) gtk_widget_set_sensitive(widget_, enabled_);
}

// Focus needs a focus widget that can take focus and is mapped, and the control must be showing
// and enabled up through its ancestors.
bool TWinControl::CanFocus() const {
    GtkWidget* w = focusWidget();
    return w && IsShowing() && IsEnabledInTree() && gtk_widget_get_can_focus(w) && gtk_widget_get_mapped(w);
}

void TWinControl::SetFocus() {
    if (GtkWidget* w = focusWidget()) gtk_widget_grab_focus(w);
}

namespace {
// The windowed children, in tab order.
std::vector<TWinControl*> inTabOrder(const std::vector<TControl*>& controls) {
    std::vector<TWinControl*> ordered;
    for (TControl* c : controls)
        if (auto* w = dynamic_cast<TWinControl*>(c); w && w->widget()) ordered.push_back(w);
    // The sort is stable, so controls with equal TabOrder keep their creation order.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](TWinControl* a, TWinControl* b) { return a->TabOrder() < b->TabOrder(); });
    return ordered;
}

// True when a shown windowed control created after it in the same container, and so stacked above it,
// covers the whole control.
bool hiddenUnderSibling(const TControl& control) {
    // Only siblings created later are checked, since only they lie above. The containment test is
    // inclusive: a control at (10,10,20,20) is covered by a panel at (0,0,50,50) or exactly at
    // (10,10,20,20).
    const TWinControl* parent = control.Parent();
    if (!parent) return false;
    const auto& siblings = parent->Controls();
    auto it = std::find(siblings.begin(), siblings.end(), &control);
    if (it == siblings.end()) return false;
    for (++it; it != siblings.end(); ++it) {
        const auto* above = dynamic_cast<const TWinControl*>(*it);
        if (above && above->widget() && above->Visible() && above->Left() <= control.Left() &&
            above->Top() <= control.Top() &&
            above->Left() + above->Width() >= control.Left() + control.Width() &&
            above->Top() + above->Height() >= control.Top() + control.Height())
            return true;
    }
    return false;
}
}  // namespace

void TWinControl::setFocusChain() {
    GList* chain = nullptr;
    for (TWinControl* w : inTabOrder(controls_))
        if (!hiddenUnderSibling(*w)) chain = g_list_append(chain, w->widget());
    gtk_container_set_focus_chain(GTK_CONTAINER(fixed_), chain);
    g_list_free(chain);
}

int TWinControl::onFocus(GtkWidget*, int, TWinControl* self) {
    // Panels come and go: a control a panel covers now is no stop of this move.
    self->setFocusChain();
    // Returning FALSE lets the toolkit go on with the focus move, now using the chain just
    // rebuilt.
    return FALSE;
}

// Windowed controls without a client area return here, ending the recursion. Containers set their
// own chain and then recurse into each child.
void TWinControl::applyTabOrder() {
    if (!fixed_) return;
    const std::vector<TWinControl*> ordered = inTabOrder(controls_);
    setFocusChain();
    for (TWinControl* w : ordered) {
        // A control is one stop: inside its widget, only the part that takes its focus is in the chain
        // (not a combo box's arrow button).
        GtkWidget* focus = w->focusWidget();
        // The narrowing applies only when the focus widget is a direct child of the control's
        // container widget.
        if (focus != w->widget() && GTK_IS_CONTAINER(w->widget()) &&
            gtk_widget_get_parent(focus) == w->widget()) {
            GList* own = g_list_append(nullptr, focus);
            gtk_container_set_focus_chain(GTK_CONTAINER(w->widget()), own);
            g_list_free(own);
        }
        w->applyTabOrder();
    }
}

// Containers are searched inside and give their first stop; one with none is passed over for the
// next sibling. Only the control's own Visible and Enabled are checked, not its ancestors'.
TWinControl* TWinControl::firstVisibleTabStop() const {
    for (TWinControl* w : inTabOrder(controls_)) {
        if (!w->Visible() || !w->Enabled() || hiddenUnderSibling(*w)) continue;
        if (w->clientFixed()) {
            if (TWinControl* inner = w->firstVisibleTabStop()) return inner;
        } else if (w->focusWidget() && gtk_widget_get_can_focus(w->focusWidget())) {
            return w;
        }
    }
    return nullptr;
}

void TWinControl::invalidateRect(int x, int y, int width, int height) {
    // Empty rectangles and unrealized areas are ignored. The FALSE below leaves child windows
    // alone, and the painting is done later by onExpose.
    if (!fixed_ || width <= 0 || height <= 0) return;
    GdkWindow* window = gtk_widget_get_window(fixed_);
    if (!window) return;
    GdkRectangle rect{x, y, width, height};
    gdk_window_invalidate_rect(window, &rect, FALSE);
}

// This is null until the client area is mapped; a returned context is new, and the caller destroys
// it.
cairo_t* TWinControl::clientContext() const {
    if (!fixed_) return nullptr;
    GdkWindow* window = gtk_widget_get_window(fixed_);
    if (!window || !gtk_widget_get_mapped(fixed_)) return nullptr;
    return gdk_cairo_create(window);
}

// Paints at once instead of waiting for an expose event, clipped to the rectangle; nothing happens
// while the area is unmapped or the rectangle is empty.
void TWinControl::redrawRect(int x, int y, int width, int height) {
    if (!fixed_ || !gtk_widget_get_mapped(fixed_) || width <= 0 || height <= 0) return;
    GdkRectangle rect{x, y, width, height};
    GdkRegion* region = gdk_region_rectangle(&rect);
    cairo_t* cr = gdk_cairo_create(gtk_widget_get_window(fixed_));
    gdk_cairo_region(cr, region);
    cairo_clip(cr);
    // Composed aside, then shown in one step, as the toolkit's double-buffered paint would be.
    cairo_push_group(cr);
    paintClient(cr, region);
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
    cairo_destroy(cr);
    gdk_region_destroy(region);
}

// The background is filled only for a color other than clDefault, so otherwise the theme's shows
// through. Graphic controls are painted in list order, later over earlier; each is clipped to its
// own rectangle and translated so its paint draws from (0,0).
void TWinControl::paintClient(cairo_t* cr, const GdkRegion* region) {
    if (color_ != clDefault) {
        setSourceColor(cr, color_);
        gdk_cairo_region(cr, region);
        cairo_fill(cr);
    }
    for (TControl* c : controls_) {
        auto* g = dynamic_cast<TGraphicControl*>(c);
        if (!g || !g->Visible()) continue;
        // Only the controls that meet the region itself, not merely its bounding box, are drawn.
        GdkRectangle rect{g->Left(), g->Top(), g->Width(), g->Height()};
        if (gdk_region_rect_in(region, &rect) == GDK_OVERLAP_RECTANGLE_OUT) continue;
        cairo_save(cr);
        gdk_cairo_rectangle(cr, &rect);
        cairo_clip(cr);
        cairo_translate(cr, g->Left(), g->Top());
        g->paint(cr);
        cairo_restore(cr);
    }
}

int TWinControl::onExpose(GtkWidget* fixed, void* event, TWinControl* self) {
    auto* expose = static_cast<GdkEventExpose*>(event);
    // Exposes of the windowed children's windows arrive here too and are passed on untouched; only
    // the client area's own window is painted.
    if (expose->window != gtk_widget_get_window(fixed)) return FALSE;
    cairo_t* cr = gdk_cairo_create(expose->window);
    gdk_cairo_region(cr, expose->region);
    cairo_clip(cr);
    self->paintClient(cr, expose->region);
    cairo_destroy(cr);
    // painted runs after every expose of the client area, once the graphic controls are drawn.
    self->painted();
    return FALSE;  // the toolkit then draws the windowed children above
}

// ---- tooltips of graphic controls ----

void TWinControl::showGraphicHints() {
    // The flag makes sure the handler is connected only once, however many graphic controls show
    // hints.
    if (!fixed_ || graphicHints_) return;
    graphicHints_ = true;
    gtk_widget_set_has_tooltip(fixed_, TRUE);
    g_signal_connect(fixed_, "query-tooltip", G_CALLBACK(onQueryTooltip), this);
}

namespace {
bool contains(int left, int top, int width, int height, int x, int y) {
    return x >= left && x < left + width && y >= top && y < top + height;
}
}  // namespace

// The toolkit asks when the mouse rests on the client area, in its coordinates. Windowed controls lie
// above the painted ones; among these the topmost shown one under the pointer decides.
int TWinControl::onQueryTooltip(GtkWidget*, int x, int y, int keyboard, void* tooltip, TWinControl* self) {
    // Tooltips asked for from the keyboard get none here.
    if (keyboard) return FALSE;
    // A mapped windowed control under the pointer lies above every painted one. Returning FALSE
    // leaves the tooltip to that widget.
    for (TControl* c : self->controls_) {
        auto* w = dynamic_cast<TWinControl*>(c);
        if (!w || !w->widget() || !gtk_widget_get_mapped(w->widget())) continue;
        GtkAllocation a;
        gtk_widget_get_allocation(w->widget(), &a);
        if (contains(a.x, a.y, a.width, a.height, x, y)) return FALSE;
    }
    // The list is walked backwards so the topmost graphic control under the pointer decides. If
    // that one shows no hint, the result is none, even when one below it has a hint.
    for (auto it = self->controls_.rbegin(); it != self->controls_.rend(); ++it) {
        auto* g = dynamic_cast<TGraphicControl*>(*it);
        if (!g || !g->Visible() || !contains(g->Left(), g->Top(), g->Width(), g->Height(), x, y)) continue;
        if (!g->ShowsHint()) return FALSE;
        gtk_tooltip_set_text(GTK_TOOLTIP(tooltip), displayable(g->Hint()).c_str());
        GdkRectangle area{g->Left(), g->Top(), g->Width(), g->Height()};
        // The tip area ties the tooltip to the control's rectangle, so moving onto another control
        // asks again.
        gtk_tooltip_set_tip_area(GTK_TOOLTIP(tooltip), &area);
        return TRUE;
    }
    return FALSE;
}

// ---- appearance helpers ----

namespace {
// The 8-bit channels are widened to 16 bits by ×257: 0xFF becomes 0xFFFF and 0x80 becomes 0x8080.
GdkColor gdkColor(TColor color) {
    GdkColor c;
    c.pixel = 0;
    c.red = static_cast<guint16>(redOf(color) * 257);
    c.green = static_cast<guint16>(greenOf(color) * 257);
    c.blue = static_cast<guint16>(blueOf(color) * 257);
    return c;
}
}  // namespace

void modifyBackground(GtkWidget* widget, TColor color) {
    if (color == clDefault) return;
    GdkColor c = gdkColor(color);
    // The normal, hover and pressed states all get the color, so the background stays the same
    // under the mouse.
    for (GtkStateType state : {GTK_STATE_NORMAL, GTK_STATE_PRELIGHT, GTK_STATE_ACTIVE})
        gtk_widget_modify_bg(widget, state, &c);
}

void modifyFont(GtkWidget* widget, const TFont& font) {
    // The font description is always applied. The color is applied only when it is not clDefault,
    // to both the fg and text colors, so labels and entry text take it alike.
    gtk_widget_modify_font(widget, const_cast<PangoFontDescription*>(font.describe()));
    if (font.Color() != clDefault) {
        GdkColor c = gdkColor(font.Color());
        for (GtkStateType state : {GTK_STATE_NORMAL, GTK_STATE_PRELIGHT, GTK_STATE_ACTIVE}) {
            gtk_widget_modify_fg(widget, state, &c);
            gtk_widget_modify_text(widget, state, &c);
        }
    }
}
