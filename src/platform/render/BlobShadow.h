#pragma once
// A soft round shadow on the ground under its parent: the object (a flat quad drawn with a
// see-through dark material) stays on the plane y = `groundY`, level and under the parent, and
// shrinks and fades as the parent rises, gone at `fadeHeight` above its resting height. Cheaper
// than any real shadow and enough to sit a flying thing on the track.

#include "platform/core/Component.h"

namespace orbit {

class BlobShadow : public Component {
    ORBIT_COMPONENT(BlobShadow)
public:
    void fields(FieldVisitor& v) override;
    void Start() override;
    void LateUpdate() override;

    float groundY = 0;
    float restHeight = 1;  // the parent's usual height over the ground: full shadow
    float fadeHeight = 6;  // how far above that the shadow is gone
    float opacity = 0.5f;  // alpha at rest

private:
    Vector3 restScale_{1, 1, 1};
};

}  // namespace orbit
