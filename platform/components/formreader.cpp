#include "components/formreader.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <memory>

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

class Reader {
public:
    Reader(TForm& form, const std::string& text) : form_(form), text_(text) {}

    std::vector<TComponent*> run() {
        skipBlanks();
        expectWord("object");
        std::string name = identifier();
        expectChar(':');
        std::string className = identifier();
        if (className != form_.ClassName())
            fail("the description is of " + className + ", not of " + form_.ClassName());
        form_.setName(name);
        body(form_);
        skipBlanks();
        if (pos_ < text_.size()) fail("text after the end of the form");
        return created_;
    }

private:
    [[noreturn]] void fail(const std::string& what) const {
        throw EFormError("form description of " + std::string(form_.ClassName()) + ", line " +
                         std::to_string(line_) + ": " + what);
    }

    void skipBlanks() {
        while (pos_ < text_.size()) {
            char c = text_[pos_];
            if (c == '\n') ++line_;
            if (c == '/' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '/') {
                while (pos_ < text_.size() && text_[pos_] != '\n') ++pos_;
                continue;
            }
            if (!std::isspace(static_cast<unsigned char>(c))) break;
            ++pos_;
        }
    }

    bool atChar(char c) {
        skipBlanks();
        return pos_ < text_.size() && text_[pos_] == c;
    }

    void expectChar(char c) {
        if (!atChar(c)) fail(std::string("expected '") + c + "'");
        ++pos_;
    }

    std::string identifier() {
        skipBlanks();
        size_t start = pos_;
        while (pos_ < text_.size() &&
               (std::isalnum(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == '_' || text_[pos_] == '.'))
            ++pos_;
        if (start == pos_) fail("expected a name");
        return text_.substr(start, pos_ - start);
    }

    void expectWord(const std::string& word) {
        if (identifier() != word) fail("expected " + word);
    }

    bool atWord(const std::string& word) {
        skipBlanks();
        if (text_.compare(pos_, word.size(), word) != 0) return false;
        size_t end = pos_ + word.size();
        return end >= text_.size() || !std::isalnum(static_cast<unsigned char>(text_[end]));
    }

    std::string quotedText() {
        std::string result;
        for (;;) {
            skipBlanks();
            if (atChar('\'')) {
                ++pos_;
                for (;;) {
                    if (pos_ >= text_.size()) fail("unterminated text");
                    char c = text_[pos_++];
                    if (c == '\n') fail("unterminated text");
                    if (c == '\'') {
                        if (pos_ < text_.size() && text_[pos_] == '\'') {
                            result += '\'';
                            ++pos_;
                            continue;
                        }
                        break;
                    }
                    result += c;
                }
            } else if (atChar('#')) {
                ++pos_;
                size_t start = pos_;
                while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_]))) ++pos_;
                if (start == pos_) fail("expected a character code after #");
                // Counted up to 128 at most, so that any run of digits gives this error, not an overflow.
                int code = 0;
                for (size_t i = start; i < pos_; ++i) code = std::min(code * 10 + (text_[i] - '0'), 128);
                if (code > 127) fail("character codes above 127 must be written as UTF-8 text");
                result += static_cast<char>(code);
            } else {
                fail("expected a text");
            }
            if (!atChar('+')) return result;
            ++pos_;
        }
    }

    PropValue value() {
        PropValue v;
        skipBlanks();
        if (pos_ >= text_.size()) fail("expected a value");
        char c = text_[pos_];
        if (c == '\'' || c == '#') {
            v.kind = PropValue::Kind::Str;
            v.text = quotedText();
        } else if (c == '[') {
            ++pos_;
            v.kind = PropValue::Kind::Set;
            while (!atChar(']')) {
                v.items.push_back(identifier());
                if (atChar(',')) ++pos_;
                else if (!atChar(']')) fail("expected ',' or ']'");
            }
            ++pos_;
        } else if (c == '{') {
            ++pos_;
            v.kind = PropValue::Kind::Data;
            int high = -1;
            for (;;) {
                skipBlanks();
                if (pos_ >= text_.size()) fail("unterminated picture data");
                char h = text_[pos_++];
                if (h == '}') break;
                if (!std::isxdigit(static_cast<unsigned char>(h))) fail("picture data must be hexadecimal");
                int digit = std::isdigit(static_cast<unsigned char>(h)) ? h - '0' : (std::tolower(h) - 'a' + 10);
                if (high < 0) high = digit;
                else {
                    v.text += static_cast<char>(high * 16 + digit);
                    high = -1;
                }
            }
            if (high >= 0) fail("picture data has an odd number of digits");
        } else if (c == '-' || c == '$' || std::isdigit(static_cast<unsigned char>(c))) {
            v.kind = PropValue::Kind::Int;
            bool negative = c == '-';
            if (negative) ++pos_;
            int base = 10;
            if (pos_ < text_.size() && text_[pos_] == '$') {
                base = 16;
                ++pos_;
            }
            size_t start = pos_;
            while (pos_ < text_.size() && std::isxdigit(static_cast<unsigned char>(text_[pos_]))) ++pos_;
            if (start == pos_) fail("expected a number");
            try {
                v.number = std::stoll(text_.substr(start, pos_ - start), nullptr, base);
            } catch (const std::exception&) {
                fail("number out of range");
            }
            if (negative) v.number = -v.number;
        } else {
            v.kind = PropValue::Kind::Ident;
            v.text = identifier();
        }
        return v;
    }

    // Properties and nested objects up to the matching "end".
    void body(TComponent& component) {
        for (;;) {
            skipBlanks();
            if (pos_ >= text_.size()) fail("missing end of " + component.Name());
            if (atWord("end")) {
                identifier();
                return;
            }
            if (atWord("object")) {
                nested(component);
                continue;
            }
            std::string prop = identifier();
            expectChar('=');
            int propLine = line_;
            PropValue v = value();
            bool known;
            try {
                if (prop.rfind("On", 0) == 0 && prop.size() > 2 && std::isupper(static_cast<unsigned char>(prop[2]))) {
                    MethodRef method = form_.publishedMethod(v.asIdent(prop));
                    known = component.bindEvent(prop, method);
                } else {
                    known = component.setProperty(prop, v);
                }
            } catch (const EFormError& e) {
                line_ = propLine;
                fail(component.Name() + "." + prop + ": " + e.what());
            } catch (const std::exception& e) {
                line_ = propLine;
                fail(component.Name() + "." + prop + ": " + e.what());
            }
            if (!known) {
                line_ = propLine;
                fail(std::string(component.ClassName()) + " " + component.Name() + " has no property " + prop);
            }
        }
    }

    void nested(TComponent& container) {
        expectWord("object");
        std::string name = identifier();
        expectChar(':');
        std::string className = identifier();
        auto factory = factories().find(className);
        if (factory == factories().end()) fail("unknown class " + className + " of " + name);
        std::unique_ptr<TComponent> owned = factory->second(&form_);
        TComponent* component = owned.get();
        component->setName(name);
        component->beginLoading();
        form_.adopt(std::move(owned));
        created_.push_back(component);
        try {
            form_.publishField(name, component);
        } catch (const EFormError& e) {
            fail(e.what());
        }
        place(container, *component);
        body(*component);
    }

    // Puts a new component into its container: controls into windows and panels, items into menus.
    void place(TComponent& container, TComponent& component) {
        if (auto* item = dynamic_cast<TMenuItem*>(&component)) {
            if (auto* menu = dynamic_cast<TMainMenu*>(&container)) menu->addItem(item);
            else if (auto* parentItem = dynamic_cast<TMenuItem*>(&container)) parentItem->addItem(item);
            else fail("the menu item " + component.Name() + " lies outside a menu");
            return;
        }
        if (auto* control = dynamic_cast<TControl*>(&component)) {
            auto* parent = dynamic_cast<TWinControl*>(&container);
            if (!parent || !parent->clientFixed()) fail("the control " + component.Name() + " lies outside a window or panel");
            control->setParent(parent);
            return;
        }
        if (&container != &form_) fail(component.Name() + " must lie directly in the form");
    }

    TForm& form_;
    const std::string& text_;
    size_t pos_ = 0;
    int line_ = 1;
    std::vector<TComponent*> created_;
};

}  // namespace

std::vector<TComponent*> ReadForm(TForm& form, const std::string& description) {
    return Reader(form, description).run();
}
