#pragma once
// The contact part of a hazard: a ship that flies into it is thrown back, with a particle burst,
// a vibration and a camera shake. Counted contacts (DestroyOnHit) switch the collider off for
// 0.1 s, so one pass counts once; after ObstacleHealth of them the obstacle sinks for good.

#include "framework/IInteractable.h"
#include "platform/core/Component.h"

class Obstacles : public orbit::Component, public IInteractable {
    ORBIT_COMPONENT(Obstacles)
public:
    bool DestroyOnHit = true;  // contacts count toward sinking only when set
    int ObstacleHealth = 3;    // counted contacts after which it sinks

    static constexpr float kKnockBackSpeed = -35;
    static constexpr float kCoolDown = 0.1f;

    void Interact() override;
    int hitCount() const { return hitCounter; }

    void fields(orbit::FieldVisitor& v) override;
    void methods(orbit::MethodVisitor& m) override;

private:
    int hitCounter = 0;
};
