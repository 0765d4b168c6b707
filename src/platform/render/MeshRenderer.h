#pragma once
// Draws a mesh with a material at the object's transform. Switching the component off hides the
// mesh. material() gives this renderer its own copy of the shared material on first use, so a
// change through it shows on this object alone; sharedMaterial() is the one others may share.

#include "platform/core/Component.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace orbit {

class MeshRenderer : public Component {
    ORBIT_COMPONENT(MeshRenderer)
public:
    void fields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

    Mesh mesh;

    // This renderer's own material, copied from the shared one the first time it is asked for.
    Material& material();
    // Uses `m` as this renderer's own material (no copy is made).
    void SetMaterial(const Material& m);
    const Material& sharedMaterial() const { return material_; }
    // Uses `m` shared: a later material() call copies it again.
    void SetSharedMaterial(const Material& m);

private:
    Material material_;
    bool ownsMaterial_ = false;  // not a field: a copied object shares until it asks for its own
};

}  // namespace orbit
