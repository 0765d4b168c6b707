/*
 * Scalar, color and rotation arithmetic with no stored state: each result depends on the arguments
 * alone. Angles come in and go out in degrees and become radians only around the glm and
 * trigonometry calls. Clamp01 bounds the factor of every blend but LerpUnclamped, and Euler and
 * EulerAngles are a pair that must keep to one rotation order.
 */
#include "platform/core/Math.h"

#include <algorithm>
#include <cmath>

namespace orbit {

Color operator*(const Color& c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a * k};
}
Color operator+(const Color& a, const Color& b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}

namespace Mathf {

float Clamp(float value, float min, float max) {
    return value < min ? min : (value > max ? max : value);
}
float Clamp01(float value) {
    return Clamp(value, 0.0f, 1.0f);
}
int Clamp(int value, int min, int max) {
    return value < min ? min : (value > max ? max : value);
}
float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}

float InverseLerp(float a, float b, float value) {
    // Equal ends would divide by zero.
    if (a == b)
        return 0.0f;
    return Clamp01((value - a) / (b - a));
}

float MoveTowards(float current, float target, float maxDelta) {
    // The last step lands on the target instead of passing it: from 0 to 10 by 3 gives 3, 6, 9,
    // 10.
    if (std::fabs(target - current) <= maxDelta)
        return target;
    return current + Sign(target - current) * maxDelta;
}

float WrapAngle(float degrees) {
    // fmod keeps the sign, so -90 stays -90 here and becomes 270 below.
    float w = std::fmod(degrees, 360.0f);
    if (w < 0)
        w += 360.0f;
    // fmod of a tiny negative number can round up to exactly 360.
    return w >= 360.0f ? 0.0f : w;
}

float Repeat(float t, float length) {
    // floor, unlike fmod, wraps negatives upward: t = -1 with length 3 gives -1 + 3 = 2. The clamp
    // catches rounding at the ends.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float PingPong(float t, float length) {
    // One full trip is twice the length: t = 5 with length 3 gives 3 - |5 - 3| = 1, on the way
    // back.
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}

float Sign(float f) {
    return f >= 0.0f ? 1.0f : -1.0f;
}

bool Approximately(float a, float b) {
    // The tolerance is relative for large values, about 0.001 near 1000, and never falls below
    // 1e-6, so values near zero can still match.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f);
}

Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
    return a + (b - a) * Clamp01(t);
}

Color Lerp(const Color& a, const Color& b, float t) {
    t = Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return glm::slerp(a, b, Clamp01(t));
}

Quaternion Euler(const Vector3& degrees) {
    const Quaternion qx = glm::angleAxis(degrees.x * Deg2Rad, Vector3(1, 0, 0));
    const Quaternion qy = glm::angleAxis(degrees.y * Deg2Rad, Vector3(0, 1, 0));
    const Quaternion qz = glm::angleAxis(degrees.z * Deg2Rad, Vector3(0, 0, 1));
    // Applied right to left: z first, then x, then y.
    return qy * qx * qz;
}

Quaternion Euler(float x, float y, float z) {
    return Euler(Vector3(x, y, z));
}

Vector3 EulerAngles(const Quaternion& q) {
    // R = Ry * Rx * Rz; glm matrices are indexed [column][row].
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // With that order this element is -sin(x), so x comes from it alone; near ±1 the other two
    // angles can no longer be told apart.
    const float m12 = m[2][1];
    float x, y, z;
    if (std::fabs(m12) < 0.99999f) {
        x = std::asin(std::clamp(-m12, -1.0f, 1.0f));
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down: y and z turn about the same axis, so put it all in y.
        x = m12 < 0 ? PI / 2 : -PI / 2;
        // With z taken as 0, the first column is (cos y, 0, -sin y).
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {WrapAngle(x * Rad2Deg), WrapAngle(y * Rad2Deg), WrapAngle(z * Rad2Deg)};
}

Quaternion AngleAxis(float degrees, const Vector3& axis) {
    return glm::angleAxis(degrees * Deg2Rad, glm::normalize(axis));
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    const float len = glm::length(forward);
    if (len < 1e-6f)
        return Quaternion(1, 0, 0, 0);
    const Vector3 f = forward / len;
    Vector3 u = up;
    // An up along forward leaves the roll undefined, so another axis stands in: Y, or -Z when
    // forward is itself near vertical.
    if (std::fabs(glm::dot(glm::normalize(u), f)) > 0.9999f) {
        u = std::fabs(f.y) < 0.9f ? Vector3(0, 1, 0) : Vector3(0, 0, -1);
        if (std::fabs(glm::dot(u, f)) > 0.9999f)
            u = Vector3(1, 0, 0);
    }
    return glm::quatLookAtLH(f, u);
}

float Angle(const Quaternion& a, const Quaternion& b) {
    // atan2 of the relative rotation keeps small angles exact, where acos of a dot loses them.
    const Quaternion r = glm::inverse(a) * b;
    const float s = glm::length(Vector3(r.x, r.y, r.z));
    // q and -q are the same rotation; dropping the sign of w picks the shorter turn, 0 to 180
    // degrees.
    return 2.0f * std::atan2(s, std::fabs(r.w)) * Rad2Deg;
}

}  // namespace Mathf
}  // namespace orbit
