#pragma once
// A colour gradient over [0, 1]: colour keys blended linearly between neighbours and held at the
// end colours outside the keys' range. No keys reads as white.
//
// JSON: [{ "time": t, "color": [r, g, b, a] }, ...] or [[t, r, g, b, a], ...]

#include <vector>

#include "platform/core/Field.h"

namespace orbit {

struct GradientColorKey {
    Color color;
    float time = 0;
};

class Gradient {
public:
    Gradient() = default;
    explicit Gradient(std::vector<GradientColorKey> keys);

    Color Evaluate(float time) const;
    const std::vector<GradientColorKey>& colorKeys() const { return keys_; }
    bool operator==(const Gradient&) const;

private:
    std::vector<GradientColorKey> keys_;  // sorted by time
};

void to_json(Json& j, const Gradient& gradient);
void from_json(const Json& j, Gradient& gradient);

template <>
struct FieldTraits<Gradient> : JsonFieldTraits<Gradient> {
    static constexpr const char* name = "Gradient";
};

}  // namespace orbit
