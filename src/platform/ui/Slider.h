#pragma once
// A slider: a value between a minimum and a maximum shown by a fill rect (its anchors stretched
// to the value) and an optional handle. When interactable, dragging on it sets the value.

#include "platform/core/Event.h"
#include "platform/ui/EventField.h"
#include "platform/ui/RectTransform.h"

namespace orbit {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Component {
    ORBIT_COMPONENT(Slider)
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    bool interactable = true;
    SliderDirection direction = SliderDirection::LeftToRight;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    // Called after the value changed (by code or by a drag).
    Event onValueChanged;

    void fields(FieldVisitor& v) override;
    void OnEnable() override;

    float value() const;
    void SetValue(float value);
    // The value as a fraction of the range, 0..1.
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    // Sets the fill and handle anchors from the value; the UI runs it before drawing.
    void UpdateVisuals();
    // ---- For the UI event system: a drag at this window pixel ----
    void DragTo(const Vector2& pixels);

private:
    float value_ = 0;
};

}  // namespace orbit

ORBIT_ENUM_NAMES(orbit::SliderDirection, "LeftToRight", "RightToLeft", "BottomToTop",
                 "TopToBottom");
