#pragma once
// A fuel gate: a gate with a level, an experience bar and a group of fuel items. Bullets fill the
// bar and a full bar raises the level, the surplus carrying over; the bar drains while nobody
// shoots. Flying in sends every fuel item of the shown group into the ship, each worth the
// gate's level, unless the tank is already full. A walled gate must have its wall shot down
// first; flown into with its wall standing, it only sinks.

#include <string>
#include <vector>

#include "framework/IDamageable.h"
#include "framework/IInteractable.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/render/Gradient.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class FuelGate : public orbit::Component, public IDamageable, public IInteractable {
    ORBIT_COMPONENT(FuelGate)
public:
    float CurrentLevel = 1;  // the gate's level; also the fuel each item gives
    int FuelCount = 1;       // shown group: entry FuelCount - 1 of FuelParents
    std::vector<orbit::Ref<orbit::GameObject>> FuelParents;  // each holds its fuel items
    orbit::Ref<orbit::Image> BarSlider;                      // experience bar
    std::vector<float> ReqXpList;  // experience needed at level L: entry L - 1
    orbit::Ref<orbit::Text> CurrentLevelText;
    orbit::Ref<orbit::Text> NextLevelText;
    orbit::Gradient BarGradient;  // bar colour by fill fraction
    float CurrentXP = 0;
    float ReqXP = 0;  // experience needed for the next level
    bool HasWall = false;
    orbit::Ref<orbit::GameObject> WallParent;
    std::vector<orbit::Ref<orbit::GameObject>> WallParts;  // each with a collider and a body
    int WallHealth = 0;                                    // hits the wall still takes
    int WallStartHealth = 0;                               // hits the wall took at set-up
    orbit::Ref<orbit::Text> WallHealthText;

    static constexpr float kDrainPerSecond = 0.15f;  // share of ReqXP drained per second

    void Start() override;
    void Update() override;
    void Hit(float Damage) override;
    void Interact() override;

    // Experience needed at the current level; past the list's end, 1.5 per level.
    float RequiredXP() const;
    // The group whose items are given, or nullptr when FuelParents has none.
    orbit::GameObject* ShownGroup() const;

    void fields(orbit::FieldVisitor& v) override;
    void methods(orbit::MethodVisitor& m) override;

private:
    void ShowLevels();
    void ShowBar(float fill);
    void GiveFuel();
    std::string TweenTag() const;
};
