/*
 * Keeps component factories in one map sorted by name, where a repeated name replaces the earlier
 * entry.
 */
#include "platform/core/ComponentRegistry.h"

#include <algorithm>
#include <map>

namespace orbit {
namespace {
std::map<std::string, ComponentRegistry::Entry>& Entries() {
    // Built on first use, since ORBIT_COMPONENT registers types during static initialisation.
    static std::map<std::string, ComponentRegistry::Entry> entries;
    return entries;
}
}  // namespace

void ComponentRegistry::Add(Entry entry) {
    // Copied first, because entry is moved from in the same call.
    std::string key = entry.name;
    Entries().insert_or_assign(std::move(key), std::move(entry));
}

const ComponentRegistry::Entry* ComponentRegistry::Find(const std::string& name) {
    auto it = Entries().find(name);
    return it == Entries().end() ? nullptr : &it->second;
}

std::vector<std::string> ComponentRegistry::Names() {
    std::vector<std::string> names;
    for (const auto& [name, entry] : Entries())
        names.push_back(name);
    return names;
}

}  // namespace orbit
