#pragma once
// Small helpers the scene builder uses to lay out the screen interface in reference units
// (1080 x 1920): an object with a rect, an image, a label, a button bound to a handler.

#include <string>

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace scene {

// A UI object anchored at `anchor` (a point; 0..1 of the parent) with its pivot at the centre.
orbit::GameObject* UiObject(const std::string& name, orbit::Transform* parent,
                            orbit::Vector2 anchor, orbit::Vector2 position, orbit::Vector2 size);
// A UI object stretched over its parent's whole rect.
orbit::GameObject* Stretched(const std::string& name, orbit::Transform* parent);

orbit::Image* AddImage(orbit::GameObject* go, orbit::Color color,
                       orbit::Sprite sprite = orbit::Sprite::None);
orbit::Text* AddText(orbit::GameObject* go, const std::string& text, float size,
                     orbit::Color color = orbit::Color::white(),
                     orbit::TextAnchor alignment = orbit::TextAnchor::MiddleCenter);

// A label filling a new object.
orbit::Text* Label(const std::string& name, orbit::Transform* parent, orbit::Vector2 anchor,
                   orbit::Vector2 position, orbit::Vector2 size, const std::string& text,
                   float fontSize, orbit::Color color = orbit::Color::white());

// A rounded button with a label whose click calls `method` of `target`.
orbit::Button* MakeButton(const std::string& name, orbit::Transform* parent, orbit::Vector2 anchor,
                          orbit::Vector2 position, orbit::Vector2 size, const std::string& text,
                          orbit::Color color, orbit::Component* target, const std::string& method);

}  // namespace scene
