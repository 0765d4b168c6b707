// Speed platform prefab "Platform": a unit strip tagged "Platform" with a trigger box over it;
// the track scales it to its size (x across, z along) and picks its kind and strength with the
// Platforms fields. Its child "Arrows" lies flat and is turned so that the texture's v runs
// toward the ship: the chevrons point back on a backward platform, and the flipped tiling of the
// others turns them forward, left or right, scrolling the way the platform pushes.

#include <cmath>

#include "app/BuildKit.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefabs.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"
#include "track/Platforms.h"

namespace {

using namespace orbit;

constexpr int kTextureSize = 128;

// One tile: `columns` bold chevrons side by side, pointing toward +v. A platform tiles it once
// per unit of its length and once across, so the columns keep each arrow about two units wide.
Texture Chevrons(int size, int columns, const Color& arrow, const Color& ground) {
    Texture t = Texture::Create(size, size, TextureFormat::RGBA8, "Platform Chevrons");
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float u = std::fmod((float(x) + 0.5f) / float(size) * float(columns), 1.0f);
            const float v = (float(y) + 0.5f) / float(size);
            const float side = std::abs(u - 0.5f);
            const float d = (0.92f - side * 1.5f) - v;
            const bool inside = d >= 0 && d <= 0.3f && side < 0.46f;
            t.SetPixel(x, y, inside ? arrow : ground);
        }
    }
    return t;
}

Texture Transposed(const Texture& source, const std::string& name) {
    Texture t = Texture::Create(source.width(), source.height(), TextureFormat::RGBA8, name);
    for (int y = 0; y < source.height(); ++y) {
        for (int x = 0; x < source.width(); ++x)
            t.SetPixel(x, y, source.GetPixel(y, x));
    }
    return t;
}

struct ArrowMaterials {
    Material lengthwise;
    Material sideways;
};

const ArrowMaterials& Materials() {
    static const ArrowMaterials materials = [] {
        const Color arrow{0.55f, 1.0f, 0.95f, 1};
        const Color ground{0.06f, 0.2f, 0.24f, 1};
        const Texture along = Chevrons(kTextureSize, 2, arrow, ground);
        ArrowMaterials m;
        m.lengthwise = Material::Create(ShaderKind::Unlit, Color::white(), "Platform Arrows");
        m.lengthwise.SetMainTexture(along);
        m.sideways =
            Material::Create(ShaderKind::Unlit, Color::white(), "Platform Arrows Sideways");
        m.sideways.SetMainTexture(Transposed(along, "Arrows Sideways"));
        return m;
    }();
    return materials;
}

GameObject* BuildPlatform(Transform* parent) {
    GameObject* root = GameObject::Create("Platform", parent);
    root->tag = "Platform";
    auto* trigger = root->AddComponent<BoxCollider>();
    trigger->isTrigger = true;
    trigger->size = {1, 1, 1};
    trigger->center = {0, 0.5f, 0};
    auto* platform = root->AddComponent<Platforms>();
    platform->BfMaterial = Materials().lengthwise;
    platform->LRMaterial = Materials().sideways;

    GameObject* arrows = GameObject::Create("Arrows", root->transform());
    arrows->transform()->SetLocalPosition({0, 0.03f, 0});
    arrows->transform()->SetLocalEulerAngles({0, 180, 0});
    auto* renderer = arrows->AddComponent<MeshRenderer>();
    renderer->mesh = kit::SharedMesh(&Mesh::Plane, 1);
    renderer->SetSharedMaterial(Materials().lengthwise);
    return root;
}

const bool kRegistered = [] {
    Prefabs::Register("Platform", BuildPlatform);
    return true;
}();

}  // namespace
