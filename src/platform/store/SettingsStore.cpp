#include "platform/store/SettingsStore.h"

namespace orbit {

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
