#pragma once
// A directional light shining along the object's +z (forward), and the scene's ambient light.
// Lit materials take the first active light; with none they use a soft light from above.

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace orbit {

class Light : public Component {
    ORBIT_COMPONENT(Light)
public:
    void fields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

    Color color = Color::white();
    float intensity = 1.0f;
    // Light that reaches every surface, whatever way it faces.
    Color ambient{0.35f, 0.37f, 0.42f, 1.0f};

    // The direction the light travels, in world space.
    Vector3 direction() const;
};

}  // namespace orbit
