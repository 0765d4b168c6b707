#pragma once
// The small enumerations a tween is configured with.

#include <cstdint>

#include "platform/core/Field.h"

namespace orbit {

// How a tween with several loops plays them: each from the start again, back and forth, or
// each continuing from where the previous one ended.
enum class LoopType : uint8_t { Restart, Yoyo, Incremental };

// How a rotation tween turns: the shortest way to the end rotation; through every degree
// between the start and end Euler angles (so 360 makes a full turn); or by the given Euler
// angles added about the world axes or about the object's own axes.
enum class RotateMode : uint8_t { Fast, FastBeyond360, WorldAxisAdd, LocalAxisAdd };

}  // namespace orbit

ORBIT_ENUM_NAMES(orbit::LoopType, "Restart", "Yoyo", "Incremental");
ORBIT_ENUM_NAMES(orbit::RotateMode, "Fast", "FastBeyond360", "WorldAxisAdd", "LocalAxisAdd");
