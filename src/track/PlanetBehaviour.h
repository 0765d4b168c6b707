#pragma once
// A cargo planet on the track. Bullets chip it: every hit knocks off five cargo cells worth the
// hit's damage in all, which fly into the ship's hold; when its health is gone it bursts into
// all of its cells. Its health grows, with a random factor, with the gems in the ship's four
// bullet slots, once at start-up and again when the run starts. It shows the shape of the
// player's planet progress (past the last shape, the last one). A ship that flies into it only
// makes it sink away.

#include <vector>

#include "framework/IDamageable.h"
#include "framework/IInteractable.h"
#include "platform/core/Component.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Text.h"
#include "track/Planet.h"

class PlanetBehaviour : public orbit::Component, public IDamageable, public IInteractable {
    ORBIT_COMPONENT(PlanetBehaviour)
public:
    std::vector<Planet> ShapeList;  // one shape per planet index
    Planet CurrentShape;
    orbit::Ref<orbit::MeshRenderer> currentShapeParentRenderer;
    float Health = 0;  // base health on the scene; raised at start-up and at run start
    orbit::Ref<orbit::Text> HealthText;  // its parent is hidden when the planet bursts
    int ShapeIndex = 0;
    int ColorIndex = 0;  // read by nothing
    int PushCount = 0;   // read by nothing
    float startHealth = 0;

    static constexpr int kCellsPerHit = 5;

    void Start() override;
    void Hit(float Damage) override;
    void Interact() override;

    void fields(orbit::FieldVisitor& v) override;
    void methods(orbit::MethodVisitor& m) override;

private:
    void SetHealth();
    void Explode();
    void PickShape();
    void ShowHealth();

    bool exploded_ = false;
};
