/*
 * Hands out process-wide revision numbers and converts between a StoreType, its text name and the
 * variant holding a value.
 */
#include "platform/store/SettingsStore.h"

#include <atomic>

namespace orbit {

std::uint64_t NextStoreRevision() {
    // Starts at 1, so that 0 can stand for "never read".
    static std::atomic<std::uint64_t> last{0};
    // fetch_add returns the number before the addition, so the first call yields 1 and the second
    // 2.
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

// SqliteStore saves these names with each row, so changing one makes existing rows unreadable.
const char* StoreTypeName(StoreType type) {
    switch (type) {
        case StoreType::Int:
            return "int";
        case StoreType::Float:
            return "float";
        case StoreType::String:
            return "string";
    }
    return "?";
}

std::optional<StoreType> StoreTypeFromName(std::string_view name) {
    for (StoreType type : {StoreType::Int, StoreType::Float, StoreType::String}) {
        if (name == StoreTypeName(type))
            return type;
    }
    return std::nullopt;
}

StoreType TypeOfValue(const StoreValue& value) {
    return static_cast<StoreType>(value.index());
}

}  // namespace orbit
