/*
 * Exposes the colour and touch flag as scene fields but not the tint, finds the canvas through the
 * game object, and multiplies colour by tint per channel.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace orbit {

void Graphic::fields(FieldVisitor& v) {
    v("color", color);
    v("raycastTarget", raycastTarget);
}

Canvas* Graphic::canvas() const {
    return gameObject()->GetComponentInParent<Canvas>();
}

Color Graphic::drawColor() const {
    return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
}

}  // namespace orbit
