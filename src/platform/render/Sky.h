#pragma once
// The scene's sky: a material (usually with the Sky shader) drawn behind everything by cameras
// that clear to the sky. The game reads and writes its "_TintColor" to dim the sky with height.

#include "platform/core/Component.h"
#include "platform/render/Material.h"

namespace orbit {

class Sky : public Component {
    ORBIT_COMPONENT(Sky)
public:
    void fields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

    Material material;

    // The first active sky of the scene, or nullptr.
    static Sky* main();
};

}  // namespace orbit
