#pragma once
// How AddForce and AddTorque read their vector.

#include "platform/core/Field.h"

namespace orbit {

enum class ForceMode {
    // A force (newtons), spread over the next physics step; mass matters.
    Force,
    // An acceleration over the next physics step; mass does not matter.
    Acceleration,
    // An instant impulse; mass matters.
    Impulse,
    // An instant change of velocity; mass does not matter.
    VelocityChange,
};

}  // namespace orbit

ORBIT_ENUM_NAMES(orbit::ForceMode, "Force", "Acceleration", "Impulse", "VelocityChange");
