#pragma once
// A button: a touch that goes down on it and comes up on it invokes onClick, whose persistent
// calls name public handlers of scene components (bound by the scene). While held, and while
// not interactable, the target graphic is tinted.

#include "platform/core/Event.h"
#include "platform/ui/EventField.h"
#include "platform/ui/Graphic.h"

namespace orbit {

class Button : public Component {
    ORBIT_COMPONENT(Button)
public:
    Event onClick;
    bool interactable = true;
    // The graphic that shows the pressed look; the graphic on the same object when unset.
    Ref<Graphic> targetGraphic;
    Color normalColor = Color::white();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    void fields(FieldVisitor& v) override;
    void methods(MethodVisitor& m) override;
    void Awake() override;
    void OnDisable() override;

    // Invokes onClick when interactable and active, as a tap would; the console's handler.
    void Click();
    bool isPressed() const { return pressed_; }
    Graphic* graphic() const;

    // ---- For the UI event system ----
    void SetPressed(bool pressed);
    // Applies the tint for the current state to the target graphic.
    void RefreshLook();

private:
    bool pressed_ = false;
};

}  // namespace orbit
