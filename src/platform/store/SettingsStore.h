#pragma once
// The settings store: one key space of 32-bit integers, floats and strings that outlives a scene
// load and a restart of the game. Game code reaches the active store through Store::Current().
//
// Reading rules, chosen so a value placed by hand (console, another build) still reads sensibly:
// - an absent key reads as the default;
// - a key holds one type at a time; writing another type replaces the value and its type;
// - an integer read as a float converts, since every integer the game stores fits a float's
//   intent (a tuning value typed as "2" means 2.0);
// - any other type mismatch reads as the default and logs one warning per key until the key is
//   written again, because guessing (truncating 1.9 to 1, parsing text) would hide bad data.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace orbit {

enum class StoreType { Int, Float, String };

// The alternatives are in the order of StoreType, so index() maps onto it.
using StoreValue = std::variant<std::int32_t, float, std::string>;

// "int", "float" or "string": the names the store file and the console use.
const char* StoreTypeName(StoreType type);
std::optional<StoreType> StoreTypeFromName(std::string_view name);
StoreType TypeOfValue(const StoreValue& value);

struct StoreEntry {
    std::string key;
    StoreValue value;
};

class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    std::int32_t GetInt(std::string_view key) const { return GetInt(key, 0); }
    virtual std::int32_t GetInt(std::string_view key, std::int32_t def) const = 0;
    virtual void SetInt(std::string_view key, std::int32_t value) = 0;

    float GetFloat(std::string_view key) const { return GetFloat(key, 0.0f); }
    virtual float GetFloat(std::string_view key, float def) const = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;

    virtual std::string GetString(std::string_view key, std::string_view def) const = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;

    virtual bool HasKey(std::string_view key) const = 0;
    // The type the key holds now, or nothing when it is absent.
    virtual std::optional<StoreType> TypeOf(std::string_view key) const = 0;
    // Removes every key; all later reads return their defaults.
    virtual void DeleteAll() = 0;
    // Every key with its value, sorted by key.
    virtual std::vector<StoreEntry> Entries() const = 0;

    // Changes with every write, and no two stores ever share one: code that keeps what it worked
    // out from stored values compares it to know when to read them again.
    virtual std::uint64_t revision() const = 0;
};

// A revision that no store has had yet.
std::uint64_t NextStoreRevision();

}  // namespace orbit
