// The tables of the properties and events a class gives its form description: name to setter, name to
// event slot, each class's table chained to its base class's.
#pragma once
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <map>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "components/classes.h"

// What one class publishes, its setters taking the root of the hierarchy (the component, or the font):
// the walk looks in the class's own table first, then in its base class's, as far as the root.
template <class Root>
class PublishedNames {
public:
    using Setter = std::function<void(Root&, const std::string& prop, const PropValue&)>;
    // A property whose name starts with a prefix ("Font.") sets a part: true when the part knows the rest.
    using PartSetter = std::function<bool(Root&, const std::string& rest, const PropValue&)>;
    using Binder = std::function<void(Root&, const std::string& event, const MethodRef&)>;

    // False when neither this class nor a base class has the property.
    bool set(Root& object, const std::string& prop, const PropValue& value) const {
        for (const PublishedNames* t = this; t; t = t->base_) {
            if (auto it = t->properties_.find(prop); it != t->properties_.end()) {
                it->second(object, prop, value);
                return true;
            }
            for (const auto& [prefix, part] : t->parts_)
                if (prop.rfind(prefix, 0) == 0) return part(object, prop.substr(prefix.size()), value);
        }
        return false;
    }

    // False when neither this class nor a base class has the event.
    bool bind(Root& object, const std::string& event, const MethodRef& method) const {
        for (const PublishedNames* t = this; t; t = t->base_) {
            if (auto it = t->events_.find(event); it != t->events_.end()) {
                it->second(object, event, method);
                return true;
            }
        }
        return false;
    }

protected:
    explicit PublishedNames(const PublishedNames* base) : base_(base) {}
    // A name given twice in one class's table is a slip of the table, not a form's fault.
    template <class Map, class Value>
    static void add(Map& map, const std::string& name, Value value) {
        if (!map.emplace(name, std::move(value)).second) throw std::logic_error("published twice: " + name);
    }

    const PublishedNames* base_;
    std::map<std::string, Setter> properties_;
    std::vector<std::pair<std::string, PartSetter>> parts_;
    std::map<std::string, Binder> events_;
};

// One class's table, written as braced lists of {name, setter} and {name, event slot}.
template <class C, class Root = TComponent>
class PropertyTable : public PublishedNames<Root> {
public:
    // A property: a function of (object, property name, value), or a member function or field and the
    // reading of the value it takes ({"Left", &TControl::setLeft, &PropValue::asInt}).
    struct Property {
        template <class F>
        requires std::is_invocable_v<const F&, C&, const std::string&, const PropValue&> Property(
            const char* name, F set)
            : name(name), set(std::move(set)) {}
        template <class Member, class Value>
        Property(const char* name, Member member, Value (PropValue::*read)(const std::string&) const)
            : name(name), set([member, read](C& object, const std::string& prop, const PropValue& value) {
                  if constexpr (std::is_member_object_pointer_v<Member>) object.*member = (value.*read)(prop);
                  else (object.*member)((value.*read)(prop));
              }) {}
        std::string name;
        std::function<void(C&, const std::string&, const PropValue&)> set;
    };
    // Properties under a prefix, handed to a part that has its own table.
    struct Part {
        std::string prefix;
        std::function<bool(C&, const std::string&, const PropValue&)> set;
    };
    // An event and the member that holds its handler; the handler's kind follows from the member's type.
    struct Event {
        template <class Handler, class Owner>
        Event(const char* name, Handler Owner::*slot)
            : name(name), bind([slot](C& object, const std::string& event, const MethodRef& method) {
                  object.*slot = methodFor<Handler>(event, method);
              }) {}
        std::string name;
        std::function<void(C&, const std::string&, const MethodRef&)> bind;
    };

    // The table of a class below another: its names come before the base class's.
    PropertyTable(const PublishedNames<Root>& base, std::initializer_list<Property> properties,
                  std::initializer_list<Event> events = {}, std::initializer_list<Part> parts = {})
        : PropertyTable(&base, properties, events, parts) {}
    // The table of the root of the hierarchy.
    PropertyTable(std::nullptr_t, std::initializer_list<Property> properties,
                  std::initializer_list<Event> events = {}, std::initializer_list<Part> parts = {})
        : PropertyTable(static_cast<const PublishedNames<Root>*>(nullptr), properties, events, parts) {}

private:
    PropertyTable(const PublishedNames<Root>* base, std::initializer_list<Property> properties,
                  std::initializer_list<Event> events, std::initializer_list<Part> parts)
        : PublishedNames<Root>(base) {
        for (const Property& p : properties)
            this->add(this->properties_, p.name,
                      [set = p.set](Root& object, const std::string& prop, const PropValue& v) {
                          set(static_cast<C&>(object), prop, v);
                      });
        for (const Event& e : events)
            this->add(this->events_, e.name,
                      [bind = e.bind](Root& object, const std::string& event, const MethodRef& m) {
                          bind(static_cast<C&>(object), event, m);
                      });
        for (const Part& p : parts)
            this->parts_.emplace_back(
                p.prefix, [set = p.set](Root& object, const std::string& rest, const PropValue& v) {
                    return set(static_cast<C&>(object), rest, v);
                });
    }
};
