#pragma once
// The wall in front of a stat gate or a fuel gate: each hit punches it and sends its share of the
// parts left flying, rounded up, so the last hit clears it.

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace gatewall {

// A relative scale out and back once; tagged with `id` when one is given.
void Punch(orbit::Transform* t, float amount, float duration, const std::string& id = {});

// One hit on a standing wall: `health` drops by one and its label follows; returns true when the
// wall fell (label and wall hidden).
bool Hit(const orbit::Ref<orbit::GameObject>& wallParent,
         std::vector<orbit::Ref<orbit::GameObject>>& parts, int& health, int startHealth,
         const orbit::Ref<orbit::Text>& label, const std::string& tweenId);

}  // namespace gatewall
