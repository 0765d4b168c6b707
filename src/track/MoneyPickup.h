#pragma once
// The coins a fallen finish wall leaves on the track, as a pickup of their own (tagged
// "MoneyPickup"; not an end-money pickup, whose collected flags belong to the level-end flight).
// Its trigger wakes when the wall releases it; the ship that flies in adds Money to the level's
// money, and the coins fly up toward the money counter and vanish.

#include "framework/IInteractable.h"
#include "platform/core/Component.h"

class MoneyPickup : public orbit::Component, public IInteractable {
    ORBIT_COMPONENT(MoneyPickup)
public:
    float Money = 10;  // money of the level it gives

    static constexpr float kFlightTime = 0.45f;

    void Interact() override;
    bool collected() const { return collected_; }

    void fields(orbit::FieldVisitor& v) override;
    void methods(orbit::MethodVisitor& m) override;

private:
    bool collected_ = false;
};
