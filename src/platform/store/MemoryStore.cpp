/*
 * Keeps settings in a sorted map of typed values and answers a read with the caller's default when
 * the key is absent or its type does not fit. The typed setters meet in Set and the reads in Find.
 * Set and DeleteAll both take a fresh revision and forget past mismatch warnings, so a key that is
 * still wrong after a rewrite is reported again.
 */
#include "platform/store/MemoryStore.h"

#include "platform/core/Log.h"

namespace orbit {

std::int32_t MemoryStore::GetInt(std::string_view key, std::int32_t def) const {
    const StoreValue* value = Find(key);
    if (value == nullptr)
        return def;
    if (const auto* i = std::get_if<std::int32_t>(value))
        return *i;
    // A held 1.9 is not truncated: GetInt with a default of 7 warns and returns 7.
    WarnTypeMismatch(key, TypeOfValue(*value), StoreType::Int);
    return def;
}

void MemoryStore::SetInt(std::string_view key, std::int32_t value) {
    Set(key, value);
}

float MemoryStore::GetFloat(std::string_view key, float def) const {
    const StoreValue* value = Find(key);
    if (value == nullptr)
        return def;
    if (const auto* f = std::get_if<float>(value))
        return *f;
    // Integers beyond 24 bits may round here: 16777217 reads as 16777216.
    if (const auto* i = std::get_if<std::int32_t>(value))
        return static_cast<float>(*i);
    WarnTypeMismatch(key, TypeOfValue(*value), StoreType::Float);
    return def;
}

void MemoryStore::SetFloat(std::string_view key, float value) {
    Set(key, value);
}

std::string MemoryStore::GetString(std::string_view key, std::string_view def) const {
    const StoreValue* value = Find(key);
    if (value == nullptr)
        return std::string(def);
    if (const auto* s = std::get_if<std::string>(value))
        return *s;
    WarnTypeMismatch(key, TypeOfValue(*value), StoreType::String);
    return std::string(def);
}

void MemoryStore::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

bool MemoryStore::HasKey(std::string_view key) const {
    return Find(key) != nullptr;
}

std::optional<StoreType> MemoryStore::TypeOf(std::string_view key) const {
    const StoreValue* value = Find(key);
    if (value == nullptr)
        return std::nullopt;
    return TypeOfValue(*value);
}

void MemoryStore::DeleteAll() {
    values_.clear();
    warnedKeys_.clear();
    revision_ = NextStoreRevision();
}

std::vector<StoreEntry> MemoryStore::Entries() const {
    std::vector<StoreEntry> entries;
    entries.reserve(values_.size());
    for (const auto& [key, value] : values_)
        entries.push_back({key, value});
    return entries;
}

// Writing the value a key already holds still counts as a change and moves the revision on.
void MemoryStore::Set(std::string_view key, StoreValue value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
    } else {
        it->second = std::move(value);
    }
    if (auto warned = warnedKeys_.find(key); warned != warnedKeys_.end()) {
        // Erasing through the iterator avoids building a std::string, which erasing by key would
        // need before C++23.
        warnedKeys_.erase(warned);
    }
    revision_ = NextStoreRevision();
}

// The pointer aims into the map node: it survives inserts of other keys and shows later
// overwrites, but DeleteAll invalidates it.
const StoreValue* MemoryStore::Find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

void MemoryStore::WarnTypeMismatch(std::string_view key, StoreType held, StoreType wanted) const {
    if (warnedKeys_.contains(key))
        return;
    warnedKeys_.emplace(key);
    Log::Warning("[store] key \"" + std::string(key) + "\" holds type " + StoreTypeName(held) +
                 " but was read as type " + StoreTypeName(wanted) + "; the default is used");
}

}  // namespace orbit
