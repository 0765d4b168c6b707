/*
 * Builds interface pieces in layers: a bare object with a rect comes first, an image or text
 * component is added to it, and labels and buttons are put together from those. No state is kept
 * here; each helper returns the new object or component so the caller can adjust it further.
 */
#include "app/scene/UiBuild.h"

namespace scene {

using namespace orbit;

GameObject* UiObject(const std::string& name, Transform* parent, Vector2 anchor, Vector2 position,
                     Vector2 size) {
    // The RectTransform has to be handed over at creation, because the cast below relies on it
    // being the object's transform.
    GameObject* go = GameObject::Create(name, parent, std::make_unique<RectTransform>());
    auto* rect = static_cast<RectTransform*>(go->transform());
    rect->SetAnchors(anchor, anchor);
    rect->SetPivot({0.5f, 0.5f});
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return go;
}

GameObject* Stretched(const std::string& name, Transform* parent) {
    GameObject* go = GameObject::Create(name, parent, std::make_unique<RectTransform>());
    auto* rect = static_cast<RectTransform*>(go->transform());
    // With the anchors on opposite corners the size is an addition to the parent's, so a zero
    // delta matches it exactly.
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    rect->SetAnchoredPosition({0, 0});
    return go;
}

Image* AddImage(GameObject* go, Color color, Sprite sprite) {
    auto* image = go->AddComponent<Image>();
    image->color = color;
    image->sprite = sprite;
    // Slicing keeps the rounded corners in shape when the rect is wide or tall.
    if (sprite == Sprite::RoundedRect)
        image->type = ImageType::Sliced;
    return image;
}

Text* AddText(GameObject* go, const std::string& text, float size, Color color,
              TextAnchor alignment) {
    auto* label = go->AddComponent<Text>();
    label->text = text;
    label->fontSize = size;
    label->color = color;
    label->alignment = alignment;
    label->resizeTextForBestFit = true;
    label->resizeTextMaxSize = size;
    // Best fit shrinks long text down to 18, while a smaller font keeps its own size as the
    // minimum: 84 gives 18 to 84, 12 gives 12 to 12.
    label->resizeTextMinSize = std::min(size, 18.0f);
    return label;
}

Text* Label(const std::string& name, Transform* parent, Vector2 anchor, Vector2 position,
            Vector2 size, const std::string& text, float fontSize, Color color) {
    return AddText(UiObject(name, parent, anchor, position, size), text, fontSize, color);
}

Button* MakeButton(const std::string& name, Transform* parent, Vector2 anchor, Vector2 position,
                   Vector2 size, const std::string& text, Color color, Component* target,
                   const std::string& method) {
    GameObject* go = UiObject(name, parent, anchor, position, size);
    AddImage(go, color, Sprite::RoundedRect);
    auto* button = go->AddComponent<Button>();
    // The handler is bound by name, so `method` must match a name the target registers in its
    // methods(). A null target leaves the click unbound.
    if (target)
        button->onClick.AddPersistentListener(target, method);
    if (!text.empty()) {
        GameObject* labelObject = Stretched("Label", go->transform());
        // The font follows the button's height: 160 high gives 72.
        AddText(labelObject, text, size.y * 0.45f);
    }
    return button;
}

}  // namespace scene
