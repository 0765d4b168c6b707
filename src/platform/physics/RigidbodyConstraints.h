#pragma once
// Axes a rigid body may not move along or turn about, in world axes. Flags combine with |.
// Read and printed as names joined with "|" ("FreezePositionX|FreezeRotation"), or a number.

#include <string>
#include <string_view>

#include "platform/core/Field.h"

namespace orbit {

enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 1 << 1,
    FreezePositionY = 1 << 2,
    FreezePositionZ = 1 << 3,
    FreezeRotationX = 1 << 4,
    FreezeRotationY = 1 << 5,
    FreezeRotationZ = 1 << 6,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return RigidbodyConstraints(int(a) | int(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return RigidbodyConstraints(int(a) & int(b));
}
constexpr RigidbodyConstraints operator~(RigidbodyConstraints a) {
    return RigidbodyConstraints(~int(a) & int(RigidbodyConstraints::FreezeAll));
}
// True when every flag of `flags` is set in `value`.
constexpr bool HasAll(RigidbodyConstraints value, RigidbodyConstraints flags) {
    return (int(value) & int(flags)) == int(flags);
}

std::string ConstraintsToText(RigidbodyConstraints c);
// Names joined by "|" or ",", or a number; false (with `error`) for an unknown name.
bool ConstraintsFromText(std::string_view text, RigidbodyConstraints& out, std::string& error);

template <>
struct FieldTraits<RigidbodyConstraints> {
    static constexpr const char* name = "RigidbodyConstraints";
    static Json ToJson(const RigidbodyConstraints& c) { return ConstraintsToText(c); }
    static bool FromJson(RigidbodyConstraints& c, const Json& j, std::string& e);
    static std::string ToText(const RigidbodyConstraints& c) { return ConstraintsToText(c); }
    static bool FromText(RigidbodyConstraints& c, std::string_view t, std::string& e) {
        return ConstraintsFromText(t, c, e);
    }
};

}  // namespace orbit
