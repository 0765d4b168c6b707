#pragma once
// A keyframed curve: keys with a time, a value and in/out tangents, evaluated as a cubic Hermite
// spline between neighbouring keys and held at the end values outside the keys' range.
//
// JSON: [[time, value], [time, value, inTangent, outTangent], ...] or
//       [{ "time": t, "value": v, "inTangent": a, "outTangent": b }, ...]
// Keys given without tangents get smooth ones (the slope between their neighbours).

#include <string>
#include <vector>

#include "platform/core/Field.h"

namespace orbit {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    float Evaluate(float time) const;
    const std::vector<Keyframe>& keys() const { return keys_; }
    int length() const { return int(keys_.size()); }
    // Keeps the keys sorted by time.
    void AddKey(const Keyframe& key);
    bool operator==(const AnimationCurve&) const;

private:
    std::vector<Keyframe> keys_;
};

void to_json(Json& j, const AnimationCurve& curve);
void from_json(const Json& j, AnimationCurve& curve);

template <>
struct FieldTraits<AnimationCurve> : JsonFieldTraits<AnimationCurve> {
    static constexpr const char* name = "AnimationCurve";
};

}  // namespace orbit
