/*
 * Builds the parts of a scene in code, from UI objects, labels and buttons to meshes and their
 * materials, and hands each back for further set-up. The larger builders are made of the smaller
 * ones: a button is a UiObject with an image and a Stretched label, and a contact shadow is a
 * MeshPart with an Unlit material. Merged meshes and the shadow's material are kept for the life
 * of the program, so repeated requests share them.
 */
#include "app/BuildKit.h"

#include "platform/render/MeshRenderer.h"
#include "platform/ui/Canvas.h"

namespace kit {

using namespace orbit;

// Both anchors are the same point, so size is the object's full size and position is the offset of
// its centre from that point.
GameObject* UiObject(const std::string& name, Transform* parent, Vector2 anchor, Vector2 position,
                     Vector2 size) {
    GameObject* go = GameObject::Create(name, parent, std::make_unique<RectTransform>());
    RectTransform* rect = go->rectTransform();
    rect->SetAnchors(anchor, anchor);
    rect->SetPivot(kCentre);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return go;
}

// Anchors on opposite corners with no size delta make the object fill its parent and follow it
// when it is resized.
GameObject* Stretched(const std::string& name, Transform* parent) {
    GameObject* go = GameObject::Create(name, parent, std::make_unique<RectTransform>());
    RectTransform* rect = go->rectTransform();
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    rect->SetAnchoredPosition({0, 0});
    return go;
}

GameObject* WorldCanvas(const std::string& name, Transform* parent, Vector3 position,
                        Vector2 size) {
    GameObject* go = GameObject::Create(name, parent, std::make_unique<RectTransform>());
    RectTransform* rect = go->rectTransform();
    rect->SetSizeDelta(size);
    // The layout keeps a rect's local x and y in step with its anchored position, so both are set.
    rect->SetAnchoredPosition({position.x, position.y});
    // Also carries z, which the two-dimensional anchored position cannot hold.
    rect->SetLocalPosition(position);
    go->AddComponent<Canvas>()->renderMode = RenderMode::WorldSpace;
    return go;
}

// Returns its argument, so it can be wrapped round another builder's call.
GameObject* Hidden(GameObject* go) {
    go->SetActive(false);
    return go;
}

Image* AddImage(GameObject* go, Color color, Sprite sprite, float borderScale) {
    auto* image = go->AddComponent<Image>();
    image->color = color;
    image->sprite = sprite;
    // Only the rounded rectangle is sliced, which keeps its corners from stretching with the size;
    // other sprites keep the image's default type.
    if (sprite == Sprite::RoundedRect)
        image->type = ImageType::Sliced;
    image->borderScale = borderScale;
    return image;
}

Text* AddText(GameObject* go, const std::string& text, float size, Color color, Lines lines) {
    auto* label = go->AddComponent<Text>();
    label->text = text;
    label->fontSize = size;
    label->color = color;
    label->alignment = TextAnchor::MiddleCenter;
    label->wrap = lines == Lines::Wrap;
    // The given size is the upper limit: text asked for at 40 may shrink as far as 10 to fit its
    // box.
    label->resizeTextForBestFit = true;
    label->resizeTextMaxSize = size;
    label->resizeTextMinSize = size * 0.25f;
    return label;
}

Text* Label(const std::string& name, Transform* parent, Vector2 anchor, Vector2 position,
            Vector2 size, const std::string& text, float fontSize, Color color) {
    return AddText(UiObject(name, parent, anchor, position, size), text, fontSize, color);
}

// The click handler is bound by method name, so renaming the method means changing the string
// passed here. A null target adds no listener, and an empty text makes no label object.
Button* MakeButton(const std::string& name, Transform* parent, Vector2 anchor, Vector2 position,
                   Vector2 size, const std::string& text, Color color, Component* target,
                   const std::string& method) {
    GameObject* go = UiObject(name, parent, anchor, position, size);
    AddImage(go, color, Sprite::RoundedRect);
    auto* button = go->AddComponent<Button>();
    if (target)
        button->onClick.AddPersistentListener(target, method);
    if (!text.empty())
        AddText(Stretched("Label", go->transform()), text, size.y * 0.45f);
    return button;
}

GameObject* MeshPart(const std::string& name, Transform* parent, const Mesh& mesh,
                     const Material& material, Vector3 position, Vector3 euler, Vector3 scale) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(position);
    go->transform()->SetLocalEulerAngles(euler);
    go->transform()->SetLocalScale(scale);
    auto* renderer = go->AddComponent<MeshRenderer>();
    renderer->mesh = mesh;
    renderer->SetSharedMaterial(material);
    return go;
}

namespace {

Mesh MergeBoxes(const std::vector<BoxSpec>& boxes, const std::string& name) {
    // A box is 24 vertices and 36 indices.
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
    vertices.reserve(boxes.size() * 24);
    indices.reserve(boxes.size() * 36);
    // One unit box stretched to each size: a shared box per size would keep a mesh for every
    // star of the sky.
    const Mesh unit = kit::SharedMesh(&Mesh::Box, Vector3(1));
    for (const BoxSpec& box : boxes) {
        // Taken before this box's vertices are added, it shifts the unit box's indices to them: in
        // the second box base is 24, so index 5 becomes 29.
        const auto base = uint32_t(vertices.size());
        for (MeshVertex v : unit.vertices()) {
            // With size 2 and centre 5, a corner at 0.5 lands at 6. Only the position changes,
            // since stretching a box along its axes leaves its faces pointing the same way.
            v.position = v.position * box.size + box.center;
            vertices.push_back(v);
        }
        for (uint32_t i : unit.indices())
            indices.push_back(base + i);
    }
    return Mesh::Create(std::move(vertices), std::move(indices), name);
}

}  // namespace

// Returns the mesh made earlier when both the name and the full box list match; the same name with
// other boxes gets a mesh of its own. Entries are never dropped, so boxes that change from call to
// call would make the list grow and its linear search slower.
Mesh MergedBoxes(const std::vector<BoxSpec>& boxes, const std::string& name) {
    struct Made {
        std::vector<BoxSpec> boxes;
        std::string name;
        Mesh mesh;
    };
    static std::vector<Made> made;
    for (const Made& m : made) {
        if (m.name == name && m.boxes == boxes)
            return m.mesh;
    }
    made.push_back({boxes, name, MergeBoxes(boxes, name)});
    return made.back().mesh;
}

// The plane lies flat, so size.y becomes its scale along z, and height is how far below the
// parent's origin it sits.
GameObject* ContactShadow(Transform* parent, Vector2 size, float height) {
    static const Material shadow = [] {
        // The alpha of 0.45 is what makes Unlit turn blending on, letting the soft dot fade into
        // the ground.
        Material m = Unlit({0.01f, 0.01f, 0.05f, 0.45f}, "Contact Shadow");
        m.SetMainTexture(Texture::SoftDot());
        return m;
    }();
    return MeshPart("Shadow", parent, kit::SharedMesh(&Mesh::Plane, 1), shadow, {0, -height, 0},
                    {0, 0, 0}, {size.x, 1, size.y});
}

Material Glowing(Color color, float glow, const std::string& name) {
    Material m = Material::Create(ShaderKind::Lit, color, name);
    // Emission is the base colour times glow, so a glow of 0 adds no light and one above 1 emits
    // more than the base colour.
    m.SetEmission(color * glow);
    return m;
}

Material Unlit(Color color, const std::string& name) {
    Material m = Material::Create(ShaderKind::Unlit, color, name);
    // An opaque colour keeps the material's default blend mode, so a caller that later lowers the
    // alpha must set the blend itself.
    if (color.a < 1)
        m.SetBlend(BlendMode::Alpha);
    return m;
}

}  // namespace kit
