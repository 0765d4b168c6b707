#pragma once
// Makes a stretched ground plane's texture repeat once per 10 units of its length.

#include "platform/core/Component.h"

class GroundTextureAdjuster : public orbit::Component {
    ORBIT_COMPONENT(GroundTextureAdjuster)
public:
    void Start() override { Adjust(); }
    // Texture scale (1, -s / 10), s the object's world scale along z; on the renderer's own copy
    // of its material, so objects sharing the material keep theirs.
    void Adjust();
    void methods(orbit::MethodVisitor& m) override {
        m("Adjust", this, &GroundTextureAdjuster::Adjust);
    }
};
