// Standard controls: label, edit field, button, combo box, list box, and the string lists they show.
#pragma once
#include <string>
#include <vector>

#include "components/controls.h"

typedef struct _GtkTreeViewColumn GtkTreeViewColumn;
typedef struct _GtkCellRenderer GtkCellRenderer;

// A list of lines shown by a control.
class TStrings {
public:
    virtual ~TStrings() = default;
    virtual void Clear() = 0;
    virtual void Add(const std::string& line) = 0;
    virtual int Count() const = 0;
    virtual const std::string& Strings(int index) const = 0;
};

// A text, transparent unless said otherwise, that takes its text's size when AutoSize is on. It has a
// canvas for drawing on it at once.
class TLabel : public TGraphicControl, private TCanvasTarget {
public:
    explicit TLabel(TComponent* owner);
    const char* ClassName() const override { return "TLabel"; }
    void setTransparent(bool transparent);
    void setAutoSize(bool autoSize);
    TCanvas* Canvas() { return &canvas_; }

    const PublishedNames<TComponent>& propertyTable() const override;
    void paint(cairo_t* cr) override;

protected:
    void loaded() override { fitText(); }

private:
    cairo_t* beginCanvasDrawing() override;
    void fontChanged() override;
    void captionChanged() override;
    void fitText();
    bool transparent_ = true;
    bool autoSize_ = true;
    TCanvas canvas_;
};

enum class TAlignment { taLeftJustify, taRightJustify, taCenter };

// A one-line text field.
class TEdit : public TWinControl {
public:
    explicit TEdit(TComponent* owner);
    const char* ClassName() const override { return "TEdit"; }
    std::string Text() const;
    void setText(const std::string& text);
    void setMaxLength(int maxLength);
    void setAlignment(TAlignment alignment);

    // Told each typed character (Backspace is 8, Enter 13); setting it to 0 swallows the character.
    TKeyPressEvent OnKeyPress;

    const PublishedNames<TComponent>& propertyTable() const override;

protected:
    bool autoHeight() const override { return true; }
    void colorChanged() override;
    void fontChanged() override;

private:
    static int onKeyPress(GtkWidget*, void* event, TEdit* self);
};

// A push button with a text.
class TButton : public TWinControl {
public:
    explicit TButton(TComponent* owner);
    const char* ClassName() const override { return "TButton"; }

    TNotifyEvent OnClick;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;
    TMouseMoveEvent OnMouseMove;

    const PublishedNames<TComponent>& propertyTable() const override;

protected:
    GtkWidget* label_ = nullptr;
    GtkWidget* box_ = nullptr;
    void colorChanged() override;
    void fontChanged() override;
    void captionChanged() override;

private:
    static void onClicked(GtkWidget*, TButton* self);
    static int onButtonPress(GtkWidget*, void* event, TButton* self);
    static int onButtonRelease(GtkWidget*, void* event, TButton* self);
    static int onMotion(GtkWidget*, void* event, TButton* self);
};

// An editable text with a drop-down list (csDropDown). Only the user's changes of the text run OnChange:
// each edit of the text, and each choice from the list, the shown line included. As in any combo box, the
// shown line is the active one: Up and Down step from it, and the list opens on it.
class TComboBox : public TWinControl, public TStrings {
public:
    explicit TComboBox(TComponent* owner);
    ~TComboBox() override;
    const char* ClassName() const override { return "TComboBox"; }
    TStrings* Items() { return this; }
    std::string Text() const;
    void setText(const std::string& text);
    // Turning sorting on sorts the list once, in ascending order with case ignored.
    void setSorted(bool sorted);
    void setMaxLength(int maxLength);
    GtkWidget* entry() const;

    TNotifyEvent OnChange;

    void Clear() override;
    void Add(const std::string& line) override;
    int Count() const override { return static_cast<int>(lines_.size()); }
    const std::string& Strings(int index) const override { return lines_.at(index); }

    const PublishedNames<TComponent>& propertyTable() const override;
    GtkWidget* focusWidget() const override { return entry(); }

protected:
    bool autoHeight() const override { return true; }
    void fontChanged() override;
    void colorChanged() override;

private:
    static void onChanged(GtkWidget*, TComboBox* self);
    static void onPopupShown(GtkWidget*, void*, TComboBox* self);
    static void onPopup(GtkWidget*, TComboBox* self);
    static void onMoveActive(GtkWidget*, int scroll, TComboBox* self);
    static int onListKeyPress(GtkWidget*, void* event, TComboBox* self);
    static int onListButtonRelease(GtkWidget* view, void* event, TComboBox* self);
    static int onShowLinesLater(void* self);
    void linesChanged();
    void showLines();
    int shownLine() const;
    void makeShownLineActive();
    void setActiveQuietly(int line);
    void watchDropDownList();
    std::vector<std::string> lines_;
    int programChange_ = 0;
    // The active line, which the entry shows, or -1.
    int chosen_ = -1;
    // The idle source that shows the lines once they stop changing, or 0.
    unsigned showLinesSource_ = 0;
};

// A list of lines in a scrolled box; a click selects a line. Every line is one text row of the same
// height, so the list measures only the widest line, not each row.
class TListBox : public TWinControl, public TStrings {
public:
    explicit TListBox(TComponent* owner);
    ~TListBox() override;
    const char* ClassName() const override { return "TListBox"; }
    TStrings* Items() { return this; }

    TNotifyEvent OnClick;

    void Clear() override;
    void Add(const std::string& line) override;
    int Count() const override { return static_cast<int>(lines_.size()); }
    const std::string& Strings(int index) const override { return lines_.at(index); }

    const PublishedNames<TComponent>& propertyTable() const override;
    GtkWidget* focusWidget() const override { return view_; }

protected:
    void fontChanged() override;

private:
    static int onButtonRelease(GtkWidget*, void* event, TListBox* self);
    static int onShowLinesLater(void* self);
    void linesChanged();
    void showLines();
    int widestLineWidth() const;
    GtkWidget* view_ = nullptr;
    GtkTreeViewColumn* column_ = nullptr;
    GtkCellRenderer* renderer_ = nullptr;
    std::vector<std::string> lines_;
    // The idle source that shows the lines once they stop changing, or 0.
    unsigned showLinesSource_ = 0;
};
