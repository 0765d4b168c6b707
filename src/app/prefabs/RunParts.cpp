/*
 * Builds small scene pieces for prefab code: mesh parts, merged box meshes, materials, and UI
 * objects. Each object builder creates its GameObject under the given parent, sets its placement,
 * and returns a raw pointer so the caller can add to it. AddLabel and AddPanel instead put a
 * component on an object that already exists, such as one from UiChild. No state is kept between
 * calls.
 */
#include "app/prefabs/RunParts.h"

#include <algorithm>

#include "platform/render/MeshRenderer.h"
#include "platform/ui/Canvas.h"

namespace runparts {

using namespace orbit;

GameObject* MeshPart(const std::string& name, Transform* parent, const Mesh& mesh,
                     const Material& material, const Vector3& position, const Vector3& euler,
                     const Vector3& scale) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(position);
    go->transform()->SetLocalEulerAngles(euler);
    go->transform()->SetLocalScale(scale);
    auto* renderer = go->AddComponent<MeshRenderer>();
    renderer->mesh = mesh;
    renderer->SetSharedMaterial(material);
    return go;
}

Mesh MergedBoxes(const std::vector<BoxSpec>& boxes, const std::string& name) {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
    for (const BoxSpec& box : boxes) {
        const Mesh unit = Mesh::Box(box.size);
        // Each box's indices count from 0, so they are shifted by the vertices already stored:
        // after 24 vertices, index 2 becomes 26. Read this before the box's own vertices are
        // appended.
        const uint32_t base = uint32_t(vertices.size());
        for (MeshVertex v : unit.vertices()) {
            v.position += box.center;
            vertices.push_back(v);
        }
        for (uint32_t i : unit.indices())
            indices.push_back(base + i);
    }
    return Mesh::Create(std::move(vertices), std::move(indices), name);
}

Material Glowing(const Color& color, float glow, const std::string& name) {
    Material m = Material::Create(ShaderKind::Lit, color, name);
    // Emission scales with the base colour: red 1.0 at glow 0.35 emits 0.35.
    m.SetEmission(color * glow);
    return m;
}

Material Unlit(const Color& color, const std::string& name) {
    Material m = Material::Create(ShaderKind::Unlit, color, name);
    // Alpha 0.55 turns on blending; alpha 1 keeps the material's default mode.
    if (color.a < 1)
        m.SetBlend(BlendMode::Alpha);
    return m;
}

GameObject* WorldCanvas(const std::string& name, Transform* parent, const Vector3& position,
                        const Vector2& size) {
    GameObject* go = GameObject::Create(name, parent, std::make_unique<RectTransform>());
    // The cast holds only because Create was handed a RectTransform as the object's transform.
    auto* rect = static_cast<RectTransform*>(go->transform());
    rect->SetSizeDelta(size);
    // The layout keeps a rect's local x and y in step with its anchored position, so both are set.
    rect->SetAnchoredPosition({position.x, position.y});
    // Also supplies z, which the two-component anchored position cannot carry.
    rect->SetLocalPosition(position);
    go->AddComponent<Canvas>()->renderMode = RenderMode::WorldSpace;
    return go;
}

GameObject* UiChild(const std::string& name, Transform* parent, const Vector2& position,
                    const Vector2& size) {
    GameObject* go = GameObject::Create(name, parent, std::make_unique<RectTransform>());
    auto* rect = static_cast<RectTransform*>(go->transform());
    // With both anchors on one point, the size delta is the full size rather than an addition to
    // the parent's.
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return go;
}

Text* AddLabel(GameObject* go, const std::string& text, float size, const Color& color) {
    auto* label = go->AddComponent<Text>();
    label->text = text;
    label->fontSize = size;
    label->color = color;
    label->alignment = TextAnchor::MiddleCenter;
    label->wrap = false;
    // Text too big for its rect shrinks instead of wrapping, down to a quarter: size 0.8 can reach
    // 0.2.
    label->resizeTextForBestFit = true;
    label->resizeTextMaxSize = size;
    label->resizeTextMinSize = size * 0.25f;
    return label;
}

Image* AddPanel(GameObject* go, const Color& color, Sprite sprite, float borderScale) {
    auto* image = go->AddComponent<Image>();
    image->color = color;
    image->sprite = sprite;
    // Slicing keeps the rounded corners from stretching with the panel.
    if (sprite == Sprite::RoundedRect)
        image->type = ImageType::Sliced;
    image->borderScale = borderScale;
    return image;
}

}  // namespace runparts
