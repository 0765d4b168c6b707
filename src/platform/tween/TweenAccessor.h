#pragma once
// How a generic tween reads and writes its value: a getter and a setter behind one small
// interface, with the value packed into a Vector4 (float in x, Vector3 in xyz, Color as rgba,
// Quaternion as xyzw). Made once when the tween is created; nothing allocates while it runs,
// and its memory is kept for the next tween's accessor, so that steady play makes tweens without
// allocating.

#include <utility>

#include "platform/core/KeptMemory.h"
#include "platform/core/Math.h"

namespace orbit {

class TweenAccessor : public KeptMemory::Kept {
public:
    virtual ~TweenAccessor() = default;
    virtual Vector4 Get() = 0;
    virtual void Set(const Vector4& value) = 0;

    static Vector4 Pack(float v) { return {v, 0, 0, 0}; }
    static Vector4 Pack(const Vector3& v) { return {v.x, v.y, v.z, 0}; }
    static Vector4 Pack(const Color& c) { return {c.r, c.g, c.b, c.a}; }
    static Vector4 Pack(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }

    template <class T>
    static T Unpack(const Vector4& v) {
        if constexpr (std::is_same_v<T, float>) {
            return v.x;
        } else if constexpr (std::is_same_v<T, Vector3>) {
            return {v.x, v.y, v.z};
        } else if constexpr (std::is_same_v<T, Color>) {
            return {v.x, v.y, v.z, v.w};
        } else {
            static_assert(std::is_same_v<T, Quaternion>,
                          "tweens run on float, Vector3, Color "
                          "or Quaternion values");
            return Quaternion(v.w, v.x, v.y, v.z);
        }
    }
};

template <class T, class Getter, class Setter>
class TweenAccessorOf final : public TweenAccessor {
public:
    TweenAccessorOf(Getter getter, Setter setter)
        : getter_(std::move(getter)), setter_(std::move(setter)) {}
    Vector4 Get() override { return Pack(T(getter_())); }
    void Set(const Vector4& value) override { setter_(Unpack<T>(value)); }

private:
    Getter getter_;
    Setter setter_;
};

}  // namespace orbit
