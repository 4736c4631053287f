#include "components/resources.h"

namespace {
std::vector<NamedResource>& resourceList() {
    static std::vector<NamedResource> list;
    return list;
}

template <class Pieces>
void addJoined(std::string_view name, std::string_view type, const Pieces& pieces) {
    NamedResource entry{std::string(name), std::string(type), {}};
    size_t size = 0;
    for (auto piece : pieces) size += piece.size();
    entry.value.reserve(size);
    for (auto piece : pieces) entry.value.append(piece);
    resourceList().push_back(std::move(entry));
}
}  // namespace

void AddResource(std::string_view name, std::string_view type, std::initializer_list<std::string_view> pieces) {
    addJoined(name, type, pieces);
}

void AddResource(std::string_view name, std::string_view type, const std::vector<std::string_view>& pieces) {
    addJoined(name, type, pieces);
}

const NamedResource* FindResource(std::string_view name) {
    for (const auto& entry : resourceList())
        if (entry.name == name) return &entry;
    return nullptr;
}

const NamedResource& ResourceOfType(std::string_view name, std::string_view type) {
    const NamedResource* entry = FindResource(name);
    if (!entry) throw EResNotFound("resource \"" + std::string(name) + "\" not found");
    if (entry->type != type)
        throw EResNotFound("resource \"" + std::string(name) + "\" is of type " + entry->type + ", not " +
                           std::string(type));
    return *entry;
}

const std::vector<NamedResource>& Resources() { return resourceList(); }
