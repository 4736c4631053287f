// Base classes of the component library: objects, components, colors, event types and the property
// values a form description gives.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "runtime/sysutils.h"

class TObject {
public:
    virtual ~TObject() = default;
};

// Colors are $BBGGRR, as stored by the library.
using TColor = int32_t;
constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clPurple = 0x800080;
constexpr TColor clDefault = 0x20000000;  // the theme's own color
constexpr int redOf(TColor c) { return c & 0xFF; }
constexpr int greenOf(TColor c) { return (c >> 8) & 0xFF; }
constexpr int blueOf(TColor c) { return (c >> 16) & 0xFF; }

enum class TCloseAction { caNone, caHide, caFree, caMinimize };
enum class TMouseButton { mbLeft, mbRight, mbMiddle };
enum TShiftFlag : unsigned { ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssMiddle = 32 };
using TShiftState = unsigned;

using TNotifyEvent = std::function<void(TObject* sender)>;
using TCloseEvent = std::function<void(TObject* sender, TCloseAction& action)>;
using TKeyPressEvent = std::function<void(TObject* sender, char& key)>;
using TMouseEvent =
    std::function<void(TObject* sender, TMouseButton button, TShiftState shift, int x, int y)>;
using TMouseMoveEvent = std::function<void(TObject* sender, TShiftState shift, int x, int y)>;
// A published method of a form, bound to an event by its name.
using MethodRef = std::variant<TNotifyEvent, TCloseEvent, TKeyPressEvent, TMouseEvent, TMouseMoveEvent>;

// A form description could not be read or names something the library does not know.
class EFormError : public Exception {
public:
    using Exception::Exception;
};

// One property value of a form description.
struct PropValue {
    enum class Kind { Int, Str, Ident, Set, Data };
    Kind kind = Kind::Int;
    int64_t number = 0;
    std::string text;                // Str, Ident, Data (raw bytes)
    std::vector<std::string> items;  // Set

    int32_t asInt(const std::string& prop) const;
    bool asBool(const std::string& prop) const;
    TColor asColor(const std::string& prop) const;
    const std::string& asString(const std::string& prop) const;
    const std::string& asIdent(const std::string& prop) const;
    const std::string& asData(const std::string& prop) const;
};

template <class Root>
class PublishedNames;

class TComponent : public TObject {
public:
    explicit TComponent(TComponent* owner);
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    const std::string& Name() const { return name_; }
    void setName(const std::string& name) { name_ = name; }
    TComponent* Owner() const { return owner_; }
    virtual const char* ClassName() const = 0;

    // Sets a property read from a form description; false when the class has no such property.
    virtual bool setProperty(const std::string& prop, const PropValue& value);
    // Binds an event read from a form description; false when the class has no such event.
    // Throws EFormError when the method's kind does not fit the event.
    virtual bool bindEvent(const std::string& event, const MethodRef& method);
    // The properties and events the class publishes, chained to its base class's (propertytable.h).
    virtual const PublishedNames<TComponent>& propertyTable() const;
    // True while a form description is setting the component's properties.
    bool Loading() const { return loading_; }
    void beginLoading() { loading_ = true; }
    // Ends the loading once every property of the form has been read, then runs loaded().
    void finishLoading() {
        loading_ = false;
        loaded();
    }

    // Components this one owns, destroyed with it, in creation order.
    void adopt(std::unique_ptr<TComponent> child);
    const std::vector<std::unique_ptr<TComponent>>& Components() const { return owned_; }

protected:
    // Called once every property of the component has been read.
    virtual void loaded() {}

private:
    bool loading_ = false;
    std::string name_;
    TComponent* owner_;
    std::vector<std::unique_ptr<TComponent>> owned_;
};

// Takes the method of the kind an event needs, or throws EFormError naming the event.
template <class Event>
Event methodFor(const std::string& event, const MethodRef& method) {
    if (auto* m = std::get_if<Event>(&method)) return *m;
    throw EFormError("the method bound to " + event + " has the wrong kind of arguments");
}
