#pragma once
// The scene's sky: a material (usually with the Sky shader) drawn behind everything by cameras
// that clear to the sky. The game reads and writes its "_TintColor" to dim the sky with height.
// The sky also owns the haze toward it: lit and unlit meshes fade into `fogColor` from `fogStart`
// to `fogEnd` world units along the view, by at most `fogMax`, so far pieces melt into the
// horizon instead of ending at a hard line. No haze while `fogEnd` is not beyond `fogStart`.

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
    Color fogColor{0.2f, 0.2f, 0.35f, 1};
    float fogStart = 0;
    float fogEnd = 0;
    float fogMax = 1;

    // The first active sky of the scene, or nullptr.
    static Sky* main();
};

}  // namespace orbit
