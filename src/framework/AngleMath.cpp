/*
 * Wraps and clamps angles in degrees and scales the pointer position to the screen.
 */
#include "framework/AngleMath.h"

#include <cmath>

#include "platform/input/Input.h"

namespace AngleMath {
namespace {
// Brings an angle onto one turn: -30 becomes 330.
float Wrap(float x) {
    const float w = x - std::floor(x / 360.0f) * 360.0f;
    return orbit::Mathf::Clamp(w, 0.0f, 360.0f);
}
}  // namespace

float ConvertAngle(float angle) {
    return angle > 180.0f ? angle - 360.0f : angle;
}

// Each half compares the angle with one bound, folding values above 180 down by 180. With bounds
// 330 and 30, 20 stays, 40 becomes 30 and 300 becomes 330.
float ClampAngle(float angle, float min, float max) {
    angle = Wrap(angle);
    min = Wrap(min);
    max = Wrap(max);

    bool inverse = (min > 180) != (angle > 180);
    const float tmin = min > 180 ? min - 180 : min;
    float tangle = angle > 180 ? angle - 180 : angle;
    if (!(inverse ? tangle < tmin : tangle > tmin))
        angle = min;

    inverse = (angle > 180) != (max > 180);
    tangle = angle > 180 ? angle - 180 : angle;
    const float tmax = max > 180 ? max - 180 : max;
    if (!(inverse ? tangle > tmax : tangle < tmax))
        angle = max;
    return angle;
}

orbit::Vector2 GetMousePosition() {
    const orbit::Vector3 p = orbit::Input::mousePosition();
    return {p.x / float(orbit::Screen::width()), p.y / float(orbit::Screen::height())};
}

}  // namespace AngleMath
