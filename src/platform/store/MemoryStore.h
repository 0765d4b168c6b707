#pragma once
// A settings store held in memory only: the store of tests and headless runs, the read cache of
// SqliteStore, and the fallback that keeps the game running when no store file can be used.

#include <functional>
#include <map>
#include <set>

#include "platform/store/SettingsStore.h"

namespace orbit {

class MemoryStore final : public SettingsStore {
public:
    using SettingsStore::GetFloat;
    using SettingsStore::GetInt;

    std::int32_t GetInt(std::string_view key, std::int32_t def) const override;
    void SetInt(std::string_view key, std::int32_t value) override;
    float GetFloat(std::string_view key, float def) const override;
    void SetFloat(std::string_view key, float value) override;
    std::string GetString(std::string_view key, std::string_view def) const override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) const override;
    std::optional<StoreType> TypeOf(std::string_view key) const override;
    void DeleteAll() override;
    std::vector<StoreEntry> Entries() const override;
    std::uint64_t revision() const override { return revision_; }

    // Writes a value of any type, replacing what the key held.
    void Set(std::string_view key, StoreValue value);
    // The value the key holds, or null when it is absent.
    const StoreValue* ValueOf(std::string_view key) const { return Find(key); }

private:
    const StoreValue* Find(std::string_view key) const;
    void WarnTypeMismatch(std::string_view key, StoreType held, StoreType wanted) const;

    // std::less<> lets string_view keys look up without building a std::string on every read.
    std::map<std::string, StoreValue, std::less<>> values_;
    // Keys already warned about, so a mismatch read every frame logs once, not sixty times a
    // second.
    mutable std::set<std::string, std::less<>> warnedKeys_;
    std::uint64_t revision_ = NextStoreRevision();
};

}  // namespace orbit
