// The list of named resources linked into the program, looked up by name and type.
#include "components/resources.h"

#include <deque>

namespace {
std::vector<NamedResource>& resourceList() {
    static std::vector<NamedResource> list;
    return list;
}

// The joined copies of pieces that lay apart; a deque never moves what it holds.
std::deque<std::string>& joinedCopies() {
    static std::deque<std::string> copies;
    return copies;
}

template <class Pieces>
void addJoined(std::string_view name, std::string_view type, const Pieces& pieces) {
    // The first piece's address is where a joined value would start; with no pieces it is null,
    // which sends the call to the copying branch and gives an empty value.
    const char* start = pieces.size() > 0 ? pieces.begin()->data() : nullptr;
    size_t size = 0;
    bool contiguous = true;
    for (auto piece : pieces) {
        // Empty pieces never break the run. Example: "ab" at p, "" anywhere, "cd" at p+2 give
        // contiguous, size 4, value (p, 4).
        if (piece.data() != start + size && !piece.empty()) contiguous = false;
        size += piece.size();
    }
    std::string_view value;
    if (contiguous && start) {
        value = std::string_view(start, size);
    } else {
        // The value points into this copy, so it must stay where it is; growing the deque leaves
        // earlier copies in place.
        std::string& copy = joinedCopies().emplace_back();
        copy.reserve(size);
        for (auto piece : pieces) copy.append(piece);
        value = copy;
    }
    resourceList().push_back(NamedResource{std::string(name), std::string(type), value});
}
}  // namespace

void AddResource(std::string_view name, std::string_view type,
                 std::initializer_list<std::string_view> pieces) {
    addJoined(name, type, pieces);
}

void AddResource(std::string_view name, std::string_view type, const std::vector<std::string_view>& pieces) {
    addJoined(name, type, pieces);
}

const NamedResource* FindResource(std::string_view name) {
    // A linear search over registration order, so when a name is registered twice the first entry
    // wins.
    for (const auto& entry : resourceList())
        if (entry.name == name) return &entry;
    return nullptr;
}

const NamedResource& ResourceOfType(std::string_view name, std::string_view type) {
    const NamedResource* entry = FindResource(name);
    if (!entry) throw EResNotFound("resource \"" + std::string(name) + "\" not found");
    // The type is compared byte for byte, so case matters.
    if (entry->type != type)
        throw EResNotFound("resource \"" + std::string(name) + "\" is of type " + entry->type + ", not " +
                           std::string(type));
    return *entry;
}

const std::vector<NamedResource>& Resources() { return resourceList(); }
