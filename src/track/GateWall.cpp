#include "track/GateWall.h"

#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/Tweens.h"

using orbit::GameObject;
using orbit::Ref;

namespace gatewall {

void Punch(orbit::Transform* t, float amount, float duration, const std::string& id) {
    orbit::Tween tween = orbit::Tweens::Scale(t, orbit::Vector3(amount), duration)
                             .SetRelative()
                             .SetLoops(2, orbit::LoopType::Yoyo);
    if (!id.empty())
        tween.SetId(id);
}

namespace {

void LaunchPart(GameObject* part) {
    part->transform()->SetParent(nullptr, true);
    if (auto* collider = part->GetComponent<orbit::Collider>())
        collider->isTrigger = false;
    if (auto* body = part->GetComponent<orbit::Rigidbody>()) {
        body->isKinematic = false;
        body->SetInterpolate(true);
        body->AddForce({0, 0, -4}, orbit::ForceMode::VelocityChange);
        body->AddTorque(
            {float(orbit::Random::Range(-180, 180)), float(orbit::Random::Range(-180, 180)),
             float(orbit::Random::Range(-180, 180))},
            orbit::ForceMode::VelocityChange);
    }
    orbit::Tweens::Scale(part->transform(), 0.1f, 1.0f).SetDelay(1.0f);
    orbit::Destroy(part, 2.0f);
}

}  // namespace

bool Hit(const Ref<GameObject>& wallParent, std::vector<Ref<GameObject>>& parts, int& health,
         int startHealth, const Ref<orbit::Text>& label, const std::string& tweenId) {
    if (wallParent)
        Punch(wallParent->transform(), 0.025f, 0.1f, tweenId);
    health -= 1;
    const float share =
        startHealth > 0 ? (1.0f / float(startHealth)) * float(parts.size()) : float(parts.size());
    int removed = 0;
    while (float(removed) < share && !parts.empty()) {
        const int pick = orbit::Random::Range(0, int(parts.size()));
        GameObject* part = parts[pick].get();
        parts.erase(parts.begin() + pick);
        ++removed;
        if (part)
            LaunchPart(part);
    }
    if (label)
        label->text = std::to_string(health);
    if (health > 0)
        return false;
    if (label)
        label->gameObject()->SetActive(false);
    if (wallParent)
        wallParent->SetActive(false);
    return true;
}

}  // namespace gatewall
