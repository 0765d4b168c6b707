#pragma once
// A finish wall: a shootable wall across the track whose health shows in the money form. Each
// hit makes the money object on top hop and spin and lowers the health; at zero the wall drops
// into the ground and releases its money object onto the track. A ship that flies into a wall
// still standing is stopped there, and the level is won 1.5 s later.

#include <vector>

#include "framework/IDamageable.h"
#include "framework/IInteractable.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

class FinWall : public orbit::Component, public IInteractable, public IDamageable {
    ORBIT_COMPONENT(FinWall)
public:
    float _wallHealth = 0;  // starting health on the scene; never below 0
    orbit::Ref<orbit::Text> WallHealthText;
    orbit::Ref<orbit::GameObject> WallMoney;  // under the wall until released
    orbit::Ref<orbit::Transform> Wall;        // the visible body, shaken on contact
    orbit::Ref<orbit::GameObject> Armor;      // decoration; nothing reads it
    // Hidden at first; one more shows each time the wall loses another share of its health.
    std::vector<orbit::Ref<orbit::GameObject>> Cracks;

    static constexpr float kWinDelay = 1.5f;

    float WallHealth() const { return _wallHealth; }
    // Shows the value in the two-decimal money form, then keeps it.
    void SetWallHealth(float value);

    void Start() override;
    void Hit(float Damage) override;
    void Interact() override;

    void fields(orbit::FieldVisitor& v) override;
    void methods(orbit::MethodVisitor& m) override;

private:
    void Fall();
    void DropMoney();
    void ShowCracks();

    float startHealth_ = 0;  // the health at the start, the whole of which the cracks measure
};
