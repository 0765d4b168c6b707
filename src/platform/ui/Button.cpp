/*
 * Keeps the graphic's tint in step with the button's state and turns a click into a tap sound
 * followed by onClick. State changes made through SetPressed end in RefreshLook, which writes the
 * tint.
 */
#include "platform/ui/Button.h"

#include "platform/audio/Audio.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UiEvents.h"

namespace orbit {

void Button::fields(FieldVisitor& v) {
    v("onClick", onClick);
    v("interactable", interactable);
    v("targetGraphic", targetGraphic);
    v("normalColor", normalColor);
    v("pressedColor", pressedColor);
    v("disabledColor", disabledColor);
}

void Button::methods(MethodVisitor& m) {
    m("Click", this, &Button::Click);
}

void Button::Awake() {
    UiEvents::Install();
    RefreshLook();
}

// Drops the held state, so a button disabled in mid-press doesn't come back looking pressed.
void Button::OnDisable() {
    SetPressed(false);
}

void Button::Click() {
    if (!interactable || !isActiveAndEnabled())
        return;
    Audio::Play(SoundId::Tap);
    onClick.Invoke();
}

Graphic* Button::graphic() const {
    if (Graphic* g = targetGraphic.get())
        return g;
    return GetComponent<Graphic>();
}

void Button::SetPressed(bool pressed) {
    pressed_ = pressed;
    RefreshLook();
}

void Button::RefreshLook() {
    // Disabled wins over pressed. `interactable` is a plain field, so a change to it shows at the
    // next RefreshLook.
    if (Graphic* g = graphic())
        g->tint = !interactable ? disabledColor : pressed_ ? pressedColor : normalColor;
}

}  // namespace orbit
