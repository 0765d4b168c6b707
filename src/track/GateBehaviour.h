#pragma once
// A stat gate: a frame on the track with a title ("FIRE RATE", "RANGE", "DAMAGE") and a number.
// Bullets raise the number; flying through adds it to the ship's stat total and sinks the gate
// with its neighbours, so the player picks one gate of a row. Options: a limited gate changes by
// a fixed step per hit (which may be negative); a locked gate must be shot from its lock value
// down to 0 before it shows and gives its number; a walled gate stands behind a wall that takes
// a number of hits, parts of it flying off with each one.

#include <string>
#include <vector>

#include "framework/IDamageable.h"
#include "framework/IInteractable.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class GateBehaviour : public orbit::Component, public IInteractable, public IDamageable {
    ORBIT_COMPONENT(GateBehaviour)
public:
    enum class GateTypes { FireRate = 0, Damage = 1, Range = 2 };

    orbit::Ref<orbit::GameObject> GateHolder;     // hidden at set-up
    orbit::Ref<orbit::GameObject> Gate;           // shown at set-up
    orbit::Ref<orbit::GameObject> GateObject;     // the frame; its material shows sign or lock
    orbit::Ref<orbit::GameObject> LimitedObject;  // extra frame part of a limited gate
    std::vector<orbit::Ref<GateBehaviour>> NeighbourGates;  // close with this one
    bool isLimitedGate = false;
    float LimitValue = 0;  // per-hit step of a limited gate
    orbit::Ref<orbit::GameObject> LimitHolder;
    orbit::Ref<orbit::Text> LimitText;
    bool isLockedGate = false;
    float _lockedGateValue = 0;  // lock value left
    orbit::Ref<orbit::GameObject> LockedGateCanvas;
    orbit::Ref<orbit::Image> LockedGateSlider;  // the lock bar
    float _lockedGateMaxValue = 0;              // lock value at set-up
    orbit::Material LockedGateMaterial;
    orbit::Material LockedLimitedGateMaterial;
    GateTypes _gateType = GateTypes::FireRate;
    float _gateValue = 0;
    orbit::Ref<orbit::GameObject> GateCanvas;
    orbit::Ref<orbit::Image> GateBG;
    orbit::Ref<orbit::Text> GateTitleText;
    orbit::Ref<orbit::Text> GateValueText;
    // Two entries each: [0] for a negative number, [1] for zero or more.
    std::vector<orbit::Material> GateMaterials;
    std::vector<orbit::Material> LimitedMaterials;
    std::vector<orbit::Color> GateColors;
    // A range gate of zero or more shows the range colour instead, when these are set; a stat
    // keeps one colour on its gate, its pop and the HUD.
    orbit::Material RangeMaterial;
    orbit::Color RangeColor = orbit::Color::clear();
    bool HasWall = false;
    orbit::Ref<orbit::GameObject> WallParent;
    std::vector<orbit::Ref<orbit::GameObject>> WallParts;  // each with a collider and a body
    int WallHealth = 0;                                    // hits the wall still takes
    int WallStartHealth = 0;                               // hits the wall took at set-up
    orbit::Ref<orbit::Text> WallHealthText;

    void Start() override;
    void Interact() override;
    void Hit(float Damage) override;
    // Sinks the gate; its collider is off at once, so it is neither entered nor struck again.
    void CloseGate();

    // The stat identifier fed by a gate type: "FireRate", "Damage" or "Range".
    static const char* StatID(GateTypes type);
    // The title shown for a gate type: "FIRE RATE", "DAMAGE" or "RANGE".
    static const char* Title(GateTypes type);

    void fields(orbit::FieldVisitor& v) override;
    void methods(orbit::MethodVisitor& m) override;

private:
    float GateValue() const { return _gateValue; }
    void SetGateValue(float value);
    float LockedGateValue() const { return _lockedGateValue; }
    void SetLockedGateValue(float value);

    int SignIndex() const { return _gateValue >= 0 ? 1 : 0; }
    void ApplyMaterials();
    void ShowStep();
    void ShowUnlocked();
    void HitWall();
    std::string WallTweenId() const;
    std::string PassText() const;
    void ShowPass();
};

ORBIT_ENUM_NAMES(GateBehaviour::GateTypes, "FireRate", "Damage", "Range");
