/*
 * Lists the renderer in the scene only while it is enabled, and uses one flag to tell an own
 * material from a shared one.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/SceneList.h"

namespace orbit {

void MeshRenderer::OnEnable() {
    SceneList<MeshRenderer>::Add(this);
}

void MeshRenderer::OnDisable() {
    SceneList<MeshRenderer>::Remove(this);
}

void MeshRenderer::fields(FieldVisitor& v) {
    v("mesh", mesh);
    v("material", material_);
}

Material& MeshRenderer::material() {
    // An empty material is not cloned and the flag stays false, so a shared one set later is still
    // copied.
    if (!ownsMaterial_ && material_) {
        material_ = material_.Clone();
        ownsMaterial_ = true;
    }
    return material_;
}

void MeshRenderer::SetMaterial(const Material& m) {
    material_ = m;
    ownsMaterial_ = true;
}

void MeshRenderer::SetSharedMaterial(const Material& m) {
    material_ = m;
    ownsMaterial_ = false;
}

}  // namespace orbit
