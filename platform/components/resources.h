// The list of named resources: data linked into the program, found by name and type.
#pragma once
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/sysutils.h"

// A resource name that is not registered, or registered with another type.
class EResNotFound : public Exception {
public:
    using Exception::Exception;
};

struct NamedResource {
    std::string name;
    std::string type;        // upper case: "FORMDATA", "PNG", "BMP", "ICO"
    std::string_view value;  // the bytes of one file of that type
};

// Appends an entry whose value is the pieces joined in order. Nothing is checked or decoded here. Pieces
// that follow each other in memory (as the build lays out the linked resources) are served where they
// lie, without a copy; others are joined into a copy the list keeps.
void AddResource(std::string_view name, std::string_view type,
                 std::initializer_list<std::string_view> pieces);
void AddResource(std::string_view name, std::string_view type, const std::vector<std::string_view>& pieces);

// The entry of that name, or nullptr.
const NamedResource* FindResource(std::string_view name);
// The entry of that name and type; raises EResNotFound when there is none.
const NamedResource& ResourceOfType(std::string_view name, std::string_view type);

// Every entry, in the order of registration.
const std::vector<NamedResource>& Resources();
