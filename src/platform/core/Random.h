#pragma once
// The engine's seedable random source. Integer ranges exclude the upper bound; float ranges
// include both ends. One generator for the whole game keeps a seeded run repeatable.

#include <cstdint>

#include "platform/core/Math.h"

namespace orbit {

struct Random {
    static void InitState(uint32_t seed);
    static uint32_t seed();
    // [min, max) for integers; min when max <= min.
    static int Range(int min, int max);
    // [min, max] for floats.
    static float Range(float min, float max);
    // [0, 1].
    static float value();
    static Vector3 insideUnitSphere();
    static Vector2 insideUnitCircle();
    static Vector3 onUnitSphere();
    static uint32_t NextU32();
};

}  // namespace orbit
