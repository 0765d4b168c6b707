#include "platform/render/MeshRenderer.h"

namespace orbit {

void MeshRenderer::fields(FieldVisitor& v) {
    v("mesh", mesh);
    v("material", material_);
}

Material& MeshRenderer::material() {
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
