// The base of every component: ownership, names, and the property and event values a form description gives.
#include "components/classes.h"

#include "components/propertytable.h"

#include <climits>
#include <map>

TComponent::TComponent(TComponent* owner) : owner_(owner) {}
TComponent::~TComponent() {
    // Later components lie above earlier ones and may refer to them: destroy them first.
    while (!owned_.empty()) owned_.pop_back();
}

// Looks the property up in the table of the object's dynamic class, which is chained to its base
// classes' tables, so a subclass's table also finds the properties declared here; the result is
// false only when no table in the chain knows the name.
bool TComponent::setProperty(const std::string& prop, const PropValue& value) {
    return propertyTable().set(*this, prop, value);
}

bool TComponent::bindEvent(const std::string& event, const MethodRef& method) {
    return propertyTable().bind(*this, event, method);
}

// The end of the table chain: there is no base table, and the one property here is Name, read as a
// quoted text. The static table is built once, on the first call.
const PublishedNames<TComponent>& TComponent::propertyTable() const {
    static const PropertyTable<TComponent> table{nullptr,
                                                 {{"Name", &TComponent::setName, &PropValue::asString}}};
    return table;
}

// Takes ownership of the child. The destructor frees the children from the last adopted to the
// first.
void TComponent::adopt(std::unique_ptr<TComponent> child) { owned_.push_back(std::move(child)); }

namespace {
const std::map<std::string, TColor>& colorNames() {
    static const std::map<std::string, TColor> names{
        {"clBlack", clBlack}, {"clWhite", clWhite}, {"clRed", clRed},       {"clBlue", clBlue},
        {"clLime", clLime},   {"clAqua", clAqua},   {"clPurple", clPurple}, {"clDefault", clDefault},
    };
    return names;
}
}  // namespace

// The number is held as 64 bits, so a value outside the 32-bit range is refused rather than
// wrapped: 3000000000 throws EFormError.
int32_t PropValue::asInt(const std::string& prop) const {
    if (kind != Kind::Int || number < INT32_MIN || number > INT32_MAX)
        throw EFormError(prop + " needs an integer");
    return static_cast<int32_t>(number);
}

// Only the exact identifiers True and False are accepted; "true" or 1 throws.
bool PropValue::asBool(const std::string& prop) const {
    if (kind == Kind::Ident && text == "True") return true;
    if (kind == Kind::Ident && text == "False") return false;
    throw EFormError(prop + " needs True or False");
}

// Takes an integer (range-checked by asInt, read as $BBGGRR) or one of the names in colorNames. An
// unknown identifier is named in the error.
TColor PropValue::asColor(const std::string& prop) const {
    if (kind == Kind::Int) return asInt(prop);
    if (kind == Kind::Ident) {
        auto it = colorNames().find(text);
        if (it != colorNames().end()) return it->second;
    }
    throw EFormError(prop + " needs a color, not " +
                     (kind == Kind::Ident ? text : std::string("this value")));
}

// Each accessor checks the kind and returns a reference into this PropValue, so the reference
// lives no longer than the PropValue.
const std::string& PropValue::asString(const std::string& prop) const {
    if (kind != Kind::Str) throw EFormError(prop + " needs a quoted text");
    return text;
}

const std::string& PropValue::asIdent(const std::string& prop) const {
    if (kind != Kind::Ident) throw EFormError(prop + " needs a name");
    return text;
}

const std::string& PropValue::asData(const std::string& prop) const {
    if (kind != Kind::Data) throw EFormError(prop + " needs picture data");
    return text;
}
