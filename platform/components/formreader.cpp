// Reads a form description: a walk over its text, one small reader per kind of value, and the blocks
// that create, name, place and set up each component.
#include "components/formreader.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>

#include "components/buttons.h"
#include "components/extctrls.h"
#include "components/forms.h"
#include "components/menus.h"
#include "components/stdctrls.h"

namespace {

using Factory = std::function<std::unique_ptr<TComponent>(TComponent* owner)>;

template <class C>
Factory make() {
    return [](TComponent* owner) { return std::make_unique<C>(owner); };
}

const std::map<std::string, Factory>& factories() {
    static const std::map<std::string, Factory> table{
        {"TBitBtn", make<TBitBtn>()},   {"TButton", make<TButton>()},     {"TComboBox", make<TComboBox>()},
        {"TEdit", make<TEdit>()},       {"TImage", make<TImage>()},       {"TLabel", make<TLabel>()},
        {"TListBox", make<TListBox>()}, {"TPanel", make<TPanel>()},       {"TShape", make<TShape>()},
        {"TTimer", make<TTimer>()},     {"TMainMenu", make<TMainMenu>()}, {"TMenuItem", make<TMenuItem>()},
    };
    return table;
}

// ASCII only, whatever the locale: a name is a letter or '_', then letters, digits and '_'.
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isNameStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool isNameChar(char c) { return isNameStart(c) || isDigit(c); }
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }
// The value of a digit in base 10 or 16, or -1.
int digitValue(char c, int base) {
    if (isDigit(c)) return c - '0';
    if (base == 16 && c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (base == 16 && c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The description's text as the reader goes through it: where it stands, the line it is on, and the
// error that names that line.
class Source {
public:
    Source(std::string_view text, const std::string& formClass) : text_(text), formClass_(formClass) {}

    [[noreturn]] void fail(const std::string& what) const { failAt(line_, what); }
    [[noreturn]] void failAt(int line, const std::string& what) const {
        throw EFormError("form description of " + formClass_ + ", line " + std::to_string(line) + ": " +
                         what);
    }
    int line() const { return line_; }

    bool atEnd() const { return pos_ >= text_.size(); }
    // The character here, '\0' at the end.
    char peek() const { return atEnd() ? '\0' : text_[pos_]; }
    char take() {
        char c = text_[pos_++];
        if (c == '\n') ++line_;
        return c;
    }
    // Takes the character here when it is c.
    bool skip(char c) {
        if (atEnd() || text_[pos_] != c) return false;
        take();
        return true;
    }
    // Skips blanks, line ends and // comments.
    void skipBlanks() {
        while (!atEnd()) {
            if (isBlank(peek())) take();
            else if (atComment()) skipComment();
            else break;
        }
    }
    // Takes c after the blanks; stays where it was when c does not come next.
    bool skipAfterBlanks(char c) {
        const size_t pos = pos_;
        const int line = line_;
        skipBlanks();
        if (skip(c)) return true;
        pos_ = pos;
        line_ = line;
        return false;
    }
    void expect(char c) {
        if (!skipAfterBlanks(c)) fail(std::string("expected '") + c + "'");
    }
    // Nothing but blanks and a comment up to the line end: one statement a line.
    void expectLineEnd() {
        while (!atEnd() && peek() != '\n' && isBlank(peek())) take();
        if (atComment()) skipComment();
        if (!atEnd() && peek() != '\n') fail("expected the end of the line");
    }
    // The name that begins after the blanks, without taking it; empty when none does.
    std::string nameAhead() {
        skipBlanks();
        size_t end = pos_;
        if (end < text_.size() && isNameStart(text_[end]))
            while (end < text_.size() && isNameChar(text_[end])) ++end;
        return std::string(text_.substr(pos_, end - pos_));
    }
    // The text from `start` to here and on to the next blank, for a message (cut after 40 characters).
    std::string wordFrom(size_t start) const {
        size_t end = start;
        while (end < text_.size() && !isBlank(text_[end]) && end - start < 40) ++end;
        return std::string(text_.substr(start, end - start));
    }
    size_t pos() const { return pos_; }
    // True when only blanks stand between the line's start and here.
    bool firstOnItsLine() const {
        for (size_t i = pos_; i > 0; --i) {
            if (text_[i - 1] == '\n') return true;
            if (!isBlank(text_[i - 1])) return false;
        }
        return true;
    }

private:
    bool atComment() const { return text_.compare(pos_, 2, "//") == 0; }
    void skipComment() {
        while (!atEnd() && peek() != '\n') take();
    }

    std::string_view text_;
    const std::string formClass_;
    size_t pos_ = 0;
    int line_ = 1;
};

// A name: a component's, a class's, or a value such as True or clBlack.
std::string readName(Source& in) {
    std::string name = in.nameAhead();
    if (name.empty()) in.fail("expected a name");
    for (size_t i = 0; i < name.size(); ++i) in.take();
    return name;
}

// A property: names joined by dots, as Font.Height.
std::string readPropertyName(Source& in) {
    std::string path = readName(in);
    while (in.skip('.')) {
        if (!isNameStart(in.peek())) in.fail("expected a name after " + path + ".");
        path += "." + readName(in);
    }
    return path;
}

// A decimal or $hexadecimal whole number, maybe after a minus; its magnitude fits 63 bits.
int64_t readNumber(Source& in) {
    in.skipBlanks();
    const size_t start = in.pos();
    const bool negative = in.skip('-');
    const int base = in.skip('$') ? 16 : 10;
    int64_t magnitude = 0;
    int digits = 0;
    for (int d; (d = digitValue(in.peek(), base)) >= 0; ++digits) {
        if (magnitude > (INT64_MAX - d) / base) in.fail("number out of range");
        magnitude = magnitude * base + d;
        in.take();
    }
    if (digits == 0) in.fail("expected a number");
    if (isNameChar(in.peek()) || in.peek() == '.') in.fail("malformed number " + in.wordFrom(start));
    return negative ? -magnitude : magnitude;
}

// #code after the '#': a decimal character code up to 127.
char readCharacterCode(Source& in) {
    const size_t start = in.pos() - 1;
    // Counted up to 128 at most, so that any run of digits gives the error below, not an overflow.
    int code = 0, digits = 0;
    for (; isDigit(in.peek()); ++digits) code = std::min(code * 10 + (in.take() - '0'), 128);
    if (digits == 0) in.fail("expected a character code after #");
    if (isNameChar(in.peek())) in.fail("malformed character code " + in.wordFrom(start));
    if (code > 127) in.fail("character codes above 127 must be written as UTF-8 text");
    return static_cast<char>(code);
}

// 'quoted' after the opening quote, on one line; '' stands for a quote.
std::string readQuoted(Source& in) {
    std::string result;
    for (;;) {
        if (in.atEnd() || in.peek() == '\n') in.fail("unterminated text");
        char c = in.take();
        if (c == '\'' && !in.skip('\'')) return result;
        result += c;
    }
}

// Quoted pieces and #codes joined with '+'.
std::string readText(Source& in) {
    std::string result;
    do {
        in.skipBlanks();
        if (in.skip('\'')) result += readQuoted(in);
        else if (in.skip('#')) result += readCharacterCode(in);
        else in.fail("expected a text");
    } while (in.skipAfterBlanks('+'));
    return result;
}

// [name, name...], maybe empty.
std::vector<std::string> readSet(Source& in) {
    in.expect('[');
    std::vector<std::string> items;
    if (in.skipAfterBlanks(']')) return items;
    do items.push_back(readName(in));
    while (in.skipAfterBlanks(','));
    if (!in.skipAfterBlanks(']')) in.fail("expected ',' or ']'");
    return items;
}

// { hexadecimal bytes }, each byte's two digits together; blanks and line ends between bytes only.
std::string readData(Source& in) {
    in.expect('{');
    const int opened = in.line();
    const auto unclosed = [&] { in.failAt(opened, "picture data opened with '{' has no closing '}'"); };
    std::string bytes;
    for (;;) {
        while (isBlank(in.peek())) in.take();
        if (in.atEnd()) unclosed();
        if (in.skip('}')) return bytes;
        // A name at the start of a line ("end", the next property) where a byte should be: the data
        // ended without its '}'.
        const bool lineStart = in.firstOnItsLine() && isNameStart(in.peek());
        const int high = digitValue(in.peek(), 16);
        if (high < 0 && lineStart) unclosed();
        if (high < 0) in.fail("picture data must be hexadecimal");
        in.take();
        const int low = digitValue(in.peek(), 16);
        if (low < 0 && (in.atEnd() || isBlank(in.peek()) || in.peek() == '}'))
            in.fail("picture data has an odd number of digits");
        if (low < 0 && lineStart && isNameChar(in.peek())) unclosed();
        if (low < 0) in.fail("picture data must be hexadecimal");
        in.take();
        bytes += static_cast<char>(high * 16 + low);
    }
}

// The value of a property, of the kind its first character tells.
PropValue readValue(Source& in) {
    PropValue v;
    in.skipBlanks();
    const char c = in.peek();
    if (c == '\'' || c == '#') {
        v.kind = PropValue::Kind::Str;
        v.text = readText(in);
    } else if (c == '[') {
        v.kind = PropValue::Kind::Set;
        v.items = readSet(in);
    } else if (c == '{') {
        v.kind = PropValue::Kind::Data;
        v.text = readData(in);
    } else if (c == '-' || c == '$' || isDigit(c)) {
        v.kind = PropValue::Kind::Int;
        v.number = readNumber(in);
    } else {
        const std::string name = in.nameAhead();
        if (name.empty() || name == "end" || name == "object") in.fail("expected a value");
        v.kind = PropValue::Kind::Ident;
        v.text = readName(in);
    }
    return v;
}

class Reader {
public:
    Reader(TForm& form, std::string_view text) : form_(form), in_(text, form.ClassName()) {}

    std::vector<TComponent*> run() {
        if (in_.nameAhead() != "object") in_.fail("expected object");
        readName(in_);
        std::string name = readName(in_);
        in_.expect(':');
        std::string className = readName(in_);
        in_.expectLineEnd();
        if (className != form_.ClassName())
            in_.fail("the description is of " + className + ", not of " + form_.ClassName());
        form_.setName(name);
        body(form_);
        in_.skipBlanks();
        if (!in_.atEnd()) in_.fail("text after the end of the form");
        return created_;
    }

private:
    // Properties and nested objects up to the matching "end".
    void body(TComponent& component) {
        std::set<std::string> set;
        for (;;) {
            in_.skipBlanks();
            if (in_.atEnd()) in_.fail("missing end of " + component.Name());
            const std::string word = in_.nameAhead();
            if (word == "end") {
                readName(in_);
                in_.expectLineEnd();
                return;
            }
            if (word == "object") nested(component);
            else property(component, set);
        }
    }

    // One "Prop = value" line; `set` holds the properties the component already has from its block.
    void property(TComponent& component, std::set<std::string>& set) {
        const int line = in_.line();
        const std::string prop = readPropertyName(in_);
        if (!in_.skipAfterBlanks('=')) in_.fail("expected '=' after " + prop);
        const PropValue v = readValue(in_);
        in_.expectLineEnd();
        if (!set.insert(prop).second) in_.failAt(line, component.Name() + "." + prop + " is set twice");
        bool known;
        try {
            if (prop.rfind("On", 0) == 0 && prop.size() > 2 && prop[2] >= 'A' && prop[2] <= 'Z') {
                MethodRef method = form_.publishedMethod(v.asIdent(prop));
                known = component.bindEvent(prop, method);
            } else {
                known = component.setProperty(prop, v);
            }
        } catch (const std::exception& e) {
            in_.failAt(line, component.Name() + "." + prop + ": " + e.what());
        }
        if (!known)
            in_.failAt(line, std::string(component.ClassName()) + " " + component.Name() +
                                 " has no property " + prop);
    }

    void nested(TComponent& container) {
        const int line = in_.line();
        readName(in_);
        std::string name = readName(in_);
        in_.expect(':');
        std::string className = readName(in_);
        in_.expectLineEnd();
        if (!names_.insert(name).second) in_.failAt(line, "two components named " + name);
        auto factory = factories().find(className);
        if (factory == factories().end()) in_.failAt(line, "unknown class " + className + " of " + name);
        std::unique_ptr<TComponent> owned = factory->second(&form_);
        TComponent* component = owned.get();
        component->setName(name);
        component->beginLoading();
        form_.adopt(std::move(owned));
        created_.push_back(component);
        try {
            form_.publishField(name, component);
        } catch (const EFormError& e) {
            in_.failAt(line, e.what());
        }
        place(container, *component, line);
        body(*component);
    }

    // Puts a new component into its container: controls into windows and panels, items into menus.
    void place(TComponent& container, TComponent& component, int line) {
        if (auto* item = dynamic_cast<TMenuItem*>(&component)) {
            if (auto* menu = dynamic_cast<TMainMenu*>(&container)) menu->addItem(item);
            else if (auto* parentItem = dynamic_cast<TMenuItem*>(&container)) parentItem->addItem(item);
            else in_.failAt(line, "the menu item " + component.Name() + " lies outside a menu");
            return;
        }
        if (auto* control = dynamic_cast<TControl*>(&component)) {
            auto* parent = dynamic_cast<TWinControl*>(&container);
            if (!parent || !parent->clientFixed())
                in_.failAt(line, "the control " + component.Name() + " lies outside a window or panel");
            control->setParent(parent);
            return;
        }
        if (&container != &form_) in_.failAt(line, component.Name() + " must lie directly in the form");
    }

    TForm& form_;
    Source in_;
    std::set<std::string> names_;  // of the components created so far
    std::vector<TComponent*> created_;
};

}  // namespace

std::vector<TComponent*> ReadForm(TForm& form, std::string_view description) {
    return Reader(form, description).run();
}
