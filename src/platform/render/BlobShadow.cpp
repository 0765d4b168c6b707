/*
 * Keeps a shadow quad on the ground below its parent, using the parent's height to set its size
 * and alpha.
 */
#include "platform/render/BlobShadow.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"

namespace orbit {

void BlobShadow::fields(FieldVisitor& v) {
    v("groundY", groundY);
    v("restHeight", restHeight);
    v("fadeHeight", fadeHeight);
    v("opacity", opacity);
}

void BlobShadow::Start() {
    // LateUpdate scales from this saved value; scaling the current one would shrink it further
    // each time.
    restScale_ = transform()->localScale();
}

void BlobShadow::LateUpdate() {
    Transform* parent = transform()->parent();
    if (!parent)
        return;
    const Vector3 p = parent->position();
    const float rise = std::max(p.y - groundY - restHeight, 0.0f);
    // A fadeHeight of zero or less turns fading off. With the defaults, a parent at y = 4 has a
    // rise of 3, so f is 0.5, the scale 0.8 and the alpha 0.25.
    const float f = fadeHeight > 0 ? std::clamp(1 - rise / fadeHeight, 0.0f, 1.0f) : 1.0f;
    // Just above the ground, so the track under it never wins the depth test.
    transform()->SetPosition({p.x, groundY + 0.02f, p.z});
    transform()->SetRotation(Quaternion(1, 0, 0, 0));
    transform()->SetLocalScale(restScale_ * (0.6f + 0.4f * f));
    auto* renderer = GetComponent<MeshRenderer>();
    if (!renderer)
        return;
    renderer->SetEnabled(f > 0);
    if (f > 0) {
        Color c = renderer->material().color();
        c.a = opacity * f;
        renderer->material().SetColor(c);
    }
}

}  // namespace orbit
