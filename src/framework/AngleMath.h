#pragma once
// The angle and pointer helpers of the game state base, shared by every GameManager<T>.

#include "platform/core/Math.h"

namespace AngleMath {

// Maps an engine angle in [0, 360) to (-180, 180].
float ConvertAngle(float angle);
// Keeps an angle between two bounds on the circle; the result lies in [0, 360].
float ClampAngle(float angle, float min, float max);
// The pointer position divided by the screen size: the screen spans 0 to 1 on both axes.
orbit::Vector2 GetMousePosition();

}  // namespace AngleMath
