// Labels, edit fields, the combo box and the list box.
#include "components/stdctrls.h"

#include <gdk/gdkkeysyms.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <unordered_map>

#include "components/dispatch.h"
#include "components/displayable.h"
#include "components/linesmodel.h"
#include "components/propertytable.h"

namespace {
TShiftState shiftOf(guint state) {
    TShiftState shift = 0;
    if (state & GDK_SHIFT_MASK) shift |= ssShift;
    if (state & GDK_CONTROL_MASK) shift |= ssCtrl;
    if (state & GDK_MOD1_MASK) shift |= ssAlt;
    if (state & GDK_BUTTON1_MASK) shift |= ssLeft;
    if (state & GDK_BUTTON2_MASK) shift |= ssMiddle;
    if (state & GDK_BUTTON3_MASK) shift |= ssRight;
    return shift;
}

TMouseButton buttonOf(guint button) {
    return button == 3 ? TMouseButton::mbRight : button == 2 ? TMouseButton::mbMiddle : TMouseButton::mbLeft;
}
}  // namespace

// ---- TLabel ----

TLabel::TLabel(TComponent* owner) : TGraphicControl(owner), canvas_(*this) {}

void TLabel::setTransparent(bool transparent) {
    transparent_ = transparent;
    Invalidate();
}

void TLabel::setAutoSize(bool autoSize) {
    autoSize_ = autoSize;
    fitText();
}

const PublishedNames<TComponent>& TLabel::propertyTable() const {
    static const PropertyTable<TLabel> table{
        TGraphicControl::propertyTable(),
        {
            {"Transparent", &TLabel::setTransparent, &PropValue::asBool},
            {"AutoSize", &TLabel::setAutoSize, &PropValue::asBool},
        },
    };
    return table;
}

void TLabel::fitText() {
    // While a form description is read, the text is measured once, when all its properties are set.
    if (Loading() || !autoSize_ || caption_.empty()) return;
    int w, h;
    measureText(font_, displayable(caption_), w, h);
    setBounds(left_, top_, w, h);
}

void TLabel::fontChanged() {
    fitText();
    Invalidate();
}

void TLabel::captionChanged() {
    fitText();
    Invalidate();
}

void TLabel::paint(cairo_t* cr) {
    if (!transparent_ && color_ != clDefault) {
        setSourceColor(cr, color_);
        cairo_paint(cr);
    }
    if (!caption_.empty()) drawText(cr, font_, displayable(caption_), 0, 0, clBlack);
}

cairo_t* TLabel::beginCanvasDrawing() {
    if (!parent_ || !IsShowing()) return nullptr;
    cairo_t* cr = parent_->clientContext();
    if (!cr) return nullptr;
    cairo_rectangle(cr, left_, top_, width_, height_);
    cairo_clip(cr);
    cairo_translate(cr, left_, top_);
    return cr;
}

// ---- TEdit ----

TEdit::TEdit(TComponent* owner) : TWinControl(owner) {
    setWidget(gtk_entry_new());
    g_signal_connect(widget(), "key-press-event", G_CALLBACK(onKeyPress), this);
}

std::string TEdit::Text() const { return gtk_entry_get_text(GTK_ENTRY(widget())); }

void TEdit::setText(const std::string& text) {
    gtk_entry_set_text(GTK_ENTRY(widget()), displayable(text).c_str());
}

void TEdit::setMaxLength(int maxLength) { gtk_entry_set_max_length(GTK_ENTRY(widget()), maxLength); }

void TEdit::setAlignment(TAlignment alignment) {
    float x = alignment == TAlignment::taCenter         ? 0.5f
              : alignment == TAlignment::taRightJustify ? 1.0f
                                                        : 0.0f;
    gtk_entry_set_alignment(GTK_ENTRY(widget()), x);
}

const PublishedNames<TComponent>& TEdit::propertyTable() const {
    static const PropertyTable<TEdit> table{
        TWinControl::propertyTable(),
        {
            {"Text", &TEdit::setText, &PropValue::asString},
            {"MaxLength", &TEdit::setMaxLength, &PropValue::asInt},
            {"Alignment",
             [](TEdit& edit, const std::string& prop, const PropValue& value) {
                 const std::string& a = value.asIdent(prop);
                 if (a == "taCenter") edit.setAlignment(TAlignment::taCenter);
                 else if (a == "taRightJustify") edit.setAlignment(TAlignment::taRightJustify);
                 else if (a == "taLeftJustify") edit.setAlignment(TAlignment::taLeftJustify);
                 else throw EFormError("unknown alignment " + a);
             }},
        },
        {{"OnKeyPress", &TEdit::OnKeyPress}},
    };
    return table;
}

void TEdit::colorChanged() {
    if (color_ == clDefault) return;
    GdkColor c;
    c.pixel = 0;
    c.red = static_cast<guint16>(redOf(color_) * 257);
    c.green = static_cast<guint16>(greenOf(color_) * 257);
    c.blue = static_cast<guint16>(blueOf(color_) * 257);
    gtk_widget_modify_base(widget(), GTK_STATE_NORMAL, &c);
}

void TEdit::fontChanged() { modifyFont(widget(), font_); }

int TEdit::onKeyPress(GtkWidget*, void* event, TEdit* self) {
    auto* key = static_cast<GdkEventKey*>(event);
    if (!self->OnKeyPress || (key->state & (GDK_CONTROL_MASK | GDK_MOD1_MASK))) return FALSE;
    char typed;
    if (key->keyval == GDK_KEY_BackSpace) typed = 8;
    else if (key->keyval == GDK_KEY_Return || key->keyval == GDK_KEY_KP_Enter) typed = 13;
    else {
        gunichar uc = gdk_keyval_to_unicode(key->keyval);
        if (uc < 32 || uc == 127) return FALSE;  // keys that type no character keep their editing role
        gchar utf8[8] = {};
        g_unichar_to_utf8(uc, utf8);
        typed = utf8[0];
    }
    char original = typed;
    dispatchEvent([&] { self->OnKeyPress(self, typed); });
    if (typed == original) return FALSE;
    if (typed != 0 && typed != 8 && typed != 13) {
        gint pos = gtk_editable_get_position(GTK_EDITABLE(self->widget()));
        gtk_editable_insert_text(GTK_EDITABLE(self->widget()), &typed, 1, &pos);
        gtk_editable_set_position(GTK_EDITABLE(self->widget()), pos);
    }
    return TRUE;
}

// ---- TButton ----

TButton::TButton(TComponent* owner) : TWinControl(owner) {
    GtkWidget* button = gtk_button_new();
    box_ = gtk_hbox_new(FALSE, 4);
    label_ = gtk_label_new(nullptr);
    gtk_box_pack_end(GTK_BOX(box_), label_, TRUE, FALSE, 0);
    GtkWidget* align = gtk_alignment_new(0.5f, 0.5f, 0.0f, 0.0f);
    gtk_container_add(GTK_CONTAINER(align), box_);
    gtk_container_add(GTK_CONTAINER(button), align);
    gtk_widget_show_all(align);
    gtk_widget_hide(label_);
    gtk_widget_add_events(button, GDK_POINTER_MOTION_MASK);
    setWidget(button);
    g_signal_connect(button, "clicked", G_CALLBACK(onClicked), this);
    g_signal_connect(button, "button-press-event", G_CALLBACK(onButtonPress), this);
    g_signal_connect(button, "button-release-event", G_CALLBACK(onButtonRelease), this);
    g_signal_connect(button, "motion-notify-event", G_CALLBACK(onMotion), this);
}

const PublishedNames<TComponent>& TButton::propertyTable() const {
    static const PropertyTable<TButton> table{
        TWinControl::propertyTable(),
        {},
        {
            {"OnClick", &TButton::OnClick},
            {"OnMouseDown", &TButton::OnMouseDown},
            {"OnMouseUp", &TButton::OnMouseUp},
            {"OnMouseMove", &TButton::OnMouseMove},
        },
    };
    return table;
}

void TButton::colorChanged() { modifyBackground(widget(), color_); }
void TButton::fontChanged() { modifyFont(label_, font_); }

void TButton::captionChanged() {
    gtk_label_set_text(GTK_LABEL(label_), displayable(caption_).c_str());
    if (caption_.empty()) gtk_widget_hide(label_);
    else gtk_widget_show(label_);
}

void TButton::onClicked(GtkWidget*, TButton* self) {
    if (self->OnClick) dispatchEvent([self] { self->OnClick(self); });
}

int TButton::onButtonPress(GtkWidget*, void* event, TButton* self) {
    auto* e = static_cast<GdkEventButton*>(event);
    if (self->OnMouseDown && e->type == GDK_BUTTON_PRESS)
        dispatchEvent(
            [&] { self->OnMouseDown(self, buttonOf(e->button), shiftOf(e->state), int(e->x), int(e->y)); });
    return FALSE;
}

int TButton::onButtonRelease(GtkWidget*, void* event, TButton* self) {
    auto* e = static_cast<GdkEventButton*>(event);
    if (self->OnMouseUp)
        dispatchEvent(
            [&] { self->OnMouseUp(self, buttonOf(e->button), shiftOf(e->state), int(e->x), int(e->y)); });
    return FALSE;
}

int TButton::onMotion(GtkWidget*, void* event, TButton* self) {
    auto* e = static_cast<GdkEventMotion*>(event);
    if (self->OnMouseMove)
        dispatchEvent([&] { self->OnMouseMove(self, shiftOf(e->state), int(e->x), int(e->y)); });
    return FALSE;
}

// ---- TComboBox ----

namespace {
// The drop-down list is a list under the box rather than a menu: a menu makes a widget of every line,
// which takes seconds for thousands of players, where a list only draws the lines it shows.
void useListForDropDowns() {
    static bool parsed = false;
    if (parsed) return;
    parsed = true;
    gtk_rc_parse_string(
        "style \"tivolane-drop-down-list\" { GtkComboBox::appears-as-list = 1 }\n"
        "class \"GtkComboBoxEntry\" style \"tivolane-drop-down-list\"");
}
}  // namespace

TComboBox::TComboBox(TComponent* owner) : TWinControl(owner) {
    useListForDropDowns();
    setWidget(gtk_combo_box_entry_new_text());
    // The box takes that style now, before any line is added: it is matched by class, not by place.
    gtk_widget_ensure_style(widget());
    gtk_widget_show(entry());
    // The arrow never holds the focus: opening the list puts the focus in the box's text.
    gtk_combo_box_set_focus_on_click(GTK_COMBO_BOX(widget()), FALSE);
    g_signal_connect(widget(), "changed", G_CALLBACK(onChanged), this);
    g_signal_connect(widget(), "notify::popup-shown", G_CALLBACK(onPopupShown), this);
    // Before the toolkit opens the list or steps to a neighbour, both from the active line.
    g_signal_connect(widget(), "popup", G_CALLBACK(onPopup), this);
    g_signal_connect(widget(), "move-active", G_CALLBACK(onMoveActive), this);
}

TComboBox::~TComboBox() {
    if (showLinesSource_ != 0) g_source_remove(showLinesSource_);
}

GtkWidget* TComboBox::entry() const { return gtk_bin_get_child(GTK_BIN(widget())); }

std::string TComboBox::Text() const {
    std::string shown = gtk_entry_get_text(GTK_ENTRY(entry()));
    // A line chosen from the list shows made displayable; the text is then the line itself, so that a
    // name that is not valid UTF-8 comes back byte for byte.
    if (chosen_ >= 0 && chosen_ < Count() && displayable(lines_[chosen_]) == shown) return lines_[chosen_];
    return shown;
}

void TComboBox::setText(const std::string& text) {
    ++programChange_;
    chosen_ = -1;
    gtk_entry_set_text(GTK_ENTRY(entry()), displayable(text).c_str());
    --programChange_;
}

void TComboBox::setMaxLength(int maxLength) { gtk_entry_set_max_length(GTK_ENTRY(entry()), maxLength); }

void TComboBox::Clear() {
    lines_.clear();
    linesChanged();
}

void TComboBox::Add(const std::string& line) {
    lines_.push_back(line);
    linesChanged();
}

// The list shows the lines once they stop changing, before the next event: filling the toolkit's list
// line by line would redo its work for every line.
void TComboBox::linesChanged() {
    chosen_ = -1;
    if (showLinesSource_ == 0)
        showLinesSource_ = g_idle_add_full(G_PRIORITY_HIGH, onShowLinesLater, this, nullptr);
}

int TComboBox::onShowLinesLater(void* self) {
    auto* box = static_cast<TComboBox*>(self);
    box->showLinesSource_ = 0;
    box->showLines();
    return FALSE;
}

// A new model, filled before the box sees it, takes the place of the old one in one step.
void TComboBox::showLines() {
    if (showLinesSource_ != 0) g_source_remove(showLinesSource_);
    showLinesSource_ = 0;
    GtkTreeModel* model = newLinesModel(lines_);
    ++programChange_;
    gtk_combo_box_set_model(GTK_COMBO_BOX(widget()), model);
    --programChange_;
    g_object_unref(model);
}

namespace {
// Ascending order with case ignored, by the toolkit's text comparison.
std::string caselessKey(const std::string& text) {
    std::string valid = displayable(text);
    // Plain ASCII folds to its lower case, as g_utf8_casefold folds it, without a string built per letter.
    const bool ascii = std::all_of(valid.begin(), valid.end(), [](char c) { return (c & 0x80) == 0; });
    gchar* folded = ascii ? g_ascii_strdown(valid.c_str(), -1) : g_utf8_casefold(valid.c_str(), -1);
    gchar* key = g_utf8_collate_key(folded, -1);
    std::string result = key;
    g_free(key);
    g_free(folded);
    return result;
}
}  // namespace

void TComboBox::setSorted(bool sorted) {
    if (!sorted) return;
    // Each line's key is made once; the sort moves indices, not lines and keys.
    std::vector<std::string> keys;
    keys.reserve(lines_.size());
    for (const auto& line : lines_) keys.push_back(caselessKey(line));
    std::vector<size_t> order(lines_.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&keys](size_t a, size_t b) { return keys[a] < keys[b]; });
    std::vector<std::string> sortedLines;
    sortedLines.reserve(lines_.size());
    for (size_t i : order) sortedLines.push_back(std::move(lines_[i]));
    lines_ = std::move(sortedLines);
    chosen_ = -1;
    showLines();
}

const PublishedNames<TComponent>& TComboBox::propertyTable() const {
    static const PropertyTable<TComboBox> table{
        TWinControl::propertyTable(),
        {
            {"Text", &TComboBox::setText, &PropValue::asString},
            {"MaxLength", &TComboBox::setMaxLength, &PropValue::asInt},
            {"Sorted", &TComboBox::setSorted, &PropValue::asBool},
            {"Style",
             [](TComboBox&, const std::string& prop, const PropValue& value) {
                 if (value.asIdent(prop) != "csDropDown")
                     throw EFormError("only the csDropDown style is supported");
             }},
        },
        {{"OnChange", &TComboBox::OnChange}},
    };
    return table;
}

void TComboBox::fontChanged() {
    modifyFont(widget(), font_);
    modifyFont(entry(), font_);
}

void TComboBox::colorChanged() {
    if (color_ != clDefault) modifyBackground(widget(), color_);
}

// The box tells each edit of its text, and each line chosen from the list or stepped to with the arrow
// keys: that line is then the active one, and shows in the text.
void TComboBox::onChanged(GtkWidget* box, TComboBox* self) {
    if (self->programChange_ != 0) return;
    self->chosen_ = gtk_combo_box_get_active(GTK_COMBO_BOX(box));
    if (self->OnChange) dispatchEvent([self] { self->OnChange(self); });
}

// The line the text shows: the active one, or else the first whose text it is; -1 when none.
int TComboBox::shownLine() const {
    const std::string shown = gtk_entry_get_text(GTK_ENTRY(entry()));
    if (chosen_ >= 0 && chosen_ < Count() && displayable(lines_[chosen_]) == shown) return chosen_;
    for (int line = 0; line < Count(); ++line)
        if (displayable(lines_[line]) == shown) return line;
    return -1;
}

void TComboBox::setActiveQuietly(int line) {
    ++programChange_;
    gtk_combo_box_set_active(GTK_COMBO_BOX(widget()), line);
    --programChange_;
    chosen_ = line;
}

// A name typed in full is the shown line too, as if chosen: the toolkit steps and opens from the active
// line only.
void TComboBox::makeShownLineActive() {
    if (gtk_combo_box_get_active(GTK_COMBO_BOX(widget())) >= 0) return;
    const int line = shownLine();
    if (line >= 0) setActiveQuietly(line);
}

void TComboBox::onMoveActive(GtkWidget*, int, TComboBox* self) { self->makeShownLineActive(); }

void TComboBox::onPopup(GtkWidget*, TComboBox* self) {
    self->makeShownLineActive();
    self->watchDropDownList();
}

// The toolkit gives no access to its drop-down list: it is the popup window whose list shows the box's
// model. Its choices are watched once per list.
void TComboBox::watchDropDownList() {
    GtkTreeModel* model = gtk_combo_box_get_model(GTK_COMBO_BOX(widget()));
    if (!model) return;
    GList* toplevels = gtk_window_list_toplevels();
    for (GList* l = toplevels; l; l = l->next) {
        auto* window = static_cast<GtkWidget*>(l->data);
        GtkWidget* scrolled = gtk_bin_get_child(GTK_BIN(window));
        if (!scrolled || !GTK_IS_SCROLLED_WINDOW(scrolled)) continue;
        GtkWidget* view = gtk_bin_get_child(GTK_BIN(scrolled));
        if (!view || !GTK_IS_TREE_VIEW(view) || gtk_tree_view_get_model(GTK_TREE_VIEW(view)) != model)
            continue;
        if (g_object_get_data(G_OBJECT(view), "tivolane-watched")) break;
        g_object_set_data(G_OBJECT(view), "tivolane-watched", this);
        // The window has the keys first and hands them to its list; the list has the pointer's buttons
        // before the window, where the toolkit chooses.
        g_signal_connect(window, "key-press-event", G_CALLBACK(onListKeyPress), this);
        g_signal_connect(view, "button-release-event", G_CALLBACK(onListButtonRelease), this);
        break;
    }
    g_list_free(toplevels);
}

namespace {
GtkTreeView* listOfPopup(GtkWidget* window) {
    return GTK_TREE_VIEW(gtk_bin_get_child(GTK_BIN(gtk_bin_get_child(GTK_BIN(window)))));
}

int indexOf(GtkTreePath* path) { return path ? gtk_tree_path_get_indices(path)[0] : -1; }
}  // namespace

// The toolkit tells no choice of the line that is already active. Choosing that line again must load its
// player again, so the line is made inactive just before the toolkit chooses it, which then tells.
// The keys are the toolkit's own choosing keys.
int TComboBox::onListKeyPress(GtkWidget* window, void* event, TComboBox* self) {
    const guint key = static_cast<GdkEventKey*>(event)->keyval;
    if (key != GDK_KEY_Return && key != GDK_KEY_ISO_Enter && key != GDK_KEY_KP_Enter &&
        key != GDK_KEY_space && key != GDK_KEY_KP_Space)
        return FALSE;
    GtkTreeSelection* selection = gtk_tree_view_get_selection(listOfPopup(window));
    GtkTreeModel* model;
    GtkTreeIter iter;
    if (!gtk_tree_selection_get_selected(selection, &model, &iter)) return FALSE;
    GtkTreePath* path = gtk_tree_model_get_path(model, &iter);
    if (indexOf(path) == gtk_combo_box_get_active(GTK_COMBO_BOX(self->widget()))) {
        self->setActiveQuietly(-1);  // which also clears the list's selection
        gtk_tree_selection_select_path(selection, path);
    }
    gtk_tree_path_free(path);
    return FALSE;
}

// The toolkit chooses the line under the pointer when the button is released over the list.
int TComboBox::onListButtonRelease(GtkWidget* view, void* event, TComboBox* self) {
    auto* e = static_cast<GdkEventButton*>(event);
    GtkTreePath* path = nullptr;
    if (!gtk_tree_view_get_path_at_pos(GTK_TREE_VIEW(view), int(e->x), int(e->y), &path, nullptr, nullptr,
                                       nullptr))
        return FALSE;
    if (indexOf(path) == gtk_combo_box_get_active(GTK_COMBO_BOX(self->widget()))) self->setActiveQuietly(-1);
    gtk_tree_path_free(path);
    return FALSE;
}

void TComboBox::onPopupShown(GtkWidget* box, void*, TComboBox* self) {
    gboolean shown = FALSE;
    g_object_get(box, "popup-shown", &shown, nullptr);
    if (shown) {
        if (!gtk_widget_has_focus(self->entry())) gtk_widget_grab_focus(self->entry());
    } else {
        // A list that could not grab the pointer (another program held it) is hidden with its insides
        // still marked shown, and the toolkit would never open it again: close it the whole way.
        gtk_combo_box_popdown(GTK_COMBO_BOX(box));
    }
}

// ---- TListBox ----

TListBox::TListBox(TComponent* owner) : TWinControl(owner) {
    GtkWidget* scrolled = gtk_scrolled_window_new(nullptr, nullptr);
    gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scrolled), GTK_POLICY_AUTOMATIC, GTK_POLICY_AUTOMATIC);
    gtk_scrolled_window_set_shadow_type(GTK_SCROLLED_WINDOW(scrolled), GTK_SHADOW_IN);
    view_ = gtk_tree_view_new();
    gtk_tree_view_set_headers_visible(GTK_TREE_VIEW(view_), FALSE);
    renderer_ = gtk_cell_renderer_text_new();
    column_ = gtk_tree_view_column_new_with_attributes("", renderer_, "text", 0, nullptr);
    // A column of the width it is given, and rows of the first row's height: the list then lays out
    // only the rows it shows, where it would measure every row, thousands of them, while idle.
    gtk_tree_view_column_set_sizing(column_, GTK_TREE_VIEW_COLUMN_FIXED);
    gtk_tree_view_append_column(GTK_TREE_VIEW(view_), column_);
    gtk_tree_view_set_fixed_height_mode(GTK_TREE_VIEW(view_), TRUE);
    gtk_container_add(GTK_CONTAINER(scrolled), view_);
    gtk_widget_show(view_);
    setWidget(scrolled);
    g_signal_connect(view_, "button-release-event", G_CALLBACK(onButtonRelease), this);
    showLines();
}

TListBox::~TListBox() {
    if (showLinesSource_ != 0) g_source_remove(showLinesSource_);
}

void TListBox::Clear() {
    lines_.clear();
    linesChanged();
}

void TListBox::Add(const std::string& line) {
    lines_.push_back(line);
    linesChanged();
}

// As in the combo box: the list shows the lines once they stop changing, before the next event.
void TListBox::linesChanged() {
    if (showLinesSource_ == 0)
        showLinesSource_ = g_idle_add_full(G_PRIORITY_HIGH, onShowLinesLater, this, nullptr);
}

int TListBox::onShowLinesLater(void* self) {
    auto* list = static_cast<TListBox*>(self);
    list->showLinesSource_ = 0;
    list->showLines();
    return FALSE;
}

// The width the toolkit would give the column to hold the widest line: that line's cell, the focus line
// on both sides and the space between columns. Lines repeat (a pupil's results do), so each distinct
// line is measured once.
int TListBox::widestLineWidth() const {
    PangoLayout* layout = gtk_widget_create_pango_layout(view_, nullptr);
    std::unordered_map<std::string, int> widths;
    const std::string* widest = nullptr;
    int widestWidth = -1;
    for (const auto& line : lines_) {
        auto [at, added] = widths.try_emplace(line, 0);
        if (added) {
            const std::string shown = displayable(line);
            pango_layout_set_text(layout, shown.c_str(), -1);
            PangoRectangle logical;
            pango_layout_get_pixel_extents(layout, nullptr, &logical);
            at->second = logical.width;
        }
        if (at->second > widestWidth) {
            widestWidth = at->second;
            widest = &line;
        }
    }
    g_object_unref(layout);
    if (!widest) return 0;
    g_object_set(renderer_, "text", displayable(*widest).c_str(), nullptr);
    int cellWidth = 0;
    gtk_cell_renderer_get_size(renderer_, view_, nullptr, nullptr, nullptr, &cellWidth, nullptr);
    gint focusLineWidth = 0, horizontalSeparator = 0;
    gtk_widget_style_get(view_, "focus-line-width", &focusLineWidth, "horizontal-separator",
                         &horizontalSeparator, nullptr);
    return cellWidth + 2 * focusLineWidth + horizontalSeparator;
}

// A new model, filled before the list sees it, takes the place of the old one in one step.
void TListBox::showLines() {
    if (showLinesSource_ != 0) g_source_remove(showLinesSource_);
    showLinesSource_ = 0;
    GtkListStore* store = gtk_list_store_new(1, G_TYPE_STRING);
    for (const auto& line : lines_)
        gtk_list_store_insert_with_values(store, nullptr, -1, 0, displayable(line).c_str(), -1);
    gtk_tree_view_column_set_fixed_width(column_, std::max(1, widestLineWidth()));
    gtk_tree_view_set_model(GTK_TREE_VIEW(view_), GTK_TREE_MODEL(store));
    g_object_unref(store);
}

const PublishedNames<TComponent>& TListBox::propertyTable() const {
    static const PropertyTable<TListBox> table{
        TWinControl::propertyTable(),
        {{"Sorted",
          [](TListBox&, const std::string& prop, const PropValue& value) {
              if (value.asBool(prop)) throw EFormError("a sorted list box is not supported");
          }}},
        {{"OnClick", &TListBox::OnClick}},
    };
    return table;
}

void TListBox::fontChanged() {
    modifyFont(view_, font_);
    // The widest line is measured again in the new font.
    linesChanged();
}

int TListBox::onButtonRelease(GtkWidget*, void*, TListBox* self) {
    if (self->OnClick) dispatchEvent([self] { self->OnClick(self); });
    return FALSE;
}
