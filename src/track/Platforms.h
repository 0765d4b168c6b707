#pragma once
// A speed platform: a flat strip of the track with scrolling arrows, tagged "Platform" with a
// trigger. While the ship is over it, it tells the ship its kind and strength; the ship slows
// (backward), speeds up (forward) or is pushed sideways (left, right) in its velocity step. Each
// platform scrolls its own copy of the arrow material, tiled once per unit of its length.

#include "framework/IPlatform.h"
#include "platform/core/Component.h"
#include "platform/core/Field.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

class Platforms : public orbit::Component, public IPlatform {
    ORBIT_COMPONENT(Platforms)
public:
    enum class PlatformTypes { backward = 0, forward = 1, left = 2, right = 3 };

    PlatformTypes PlatformType = PlatformTypes::backward;
    float speedFactor = 1;       // strength of the effect; also the arrows' scroll speed
    orbit::Material BfMaterial;  // arrows of backward and forward platforms
    orbit::Material LRMaterial;  // arrows of left and right platforms

    void Start() override;
    void Update() override;

    const char* PlatformTypeName() const override;
    void PlayerInteract(PlayerController& player) override;

    // The renderer whose material scrolls (found at set-up), or nullptr.
    orbit::MeshRenderer* ArrowRenderer() const { return renderer_.get(); }

    void fields(orbit::FieldVisitor& v) override;

private:
    float Factor() const;
    bool Lengthwise() const {
        return PlatformType == PlatformTypes::backward || PlatformType == PlatformTypes::forward;
    }

    orbit::Ref<orbit::MeshRenderer> renderer_;
};

ORBIT_ENUM_NAMES(Platforms::PlatformTypes, "backward", "forward", "left", "right");
