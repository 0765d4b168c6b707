#pragma once
// The brick wall that can stand in front of a stat gate or a fuel gate: nine bricks (each with a
// trigger box and a kinematic body, so a hit can send it flying) and a health plate.

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace gatewallprefab {

struct Built {
    orbit::GameObject* wall = nullptr;  // hidden until the gate's set-up shows it
    std::vector<orbit::Ref<orbit::GameObject>> parts;
    orbit::Text* label = nullptr;
};

// A wall `depth` units in front of (toward -z from) the gate's origin.
Built Build(orbit::Transform* parent, float depth);

}  // namespace gatewallprefab
