/*
 * Keeps a number within a range and turns it into anchors for a fill and a handle. A drag runs the
 * other way: DragTo turns a window pixel into a fraction, SetNormalizedValue turns that into a
 * value, and SetValue stores it, moves the anchors and then raises the event. Reads go through
 * value(), which clamps and rounds each time, so a limit changed directly still takes effect.
 */
#include "platform/ui/Slider.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/ui/UiEvents.h"

namespace orbit {

void Slider::fields(FieldVisitor& v) {
    v("minValue", minValue);
    v("maxValue", maxValue);
    v("wholeNumbers", wholeNumbers);
    v("interactable", interactable);
    v("direction", direction);
    v("fillRect", fillRect);
    v("handleRect", handleRect);
    v("value", value_);
    v("onValueChanged", onValueChanged);
}

void Slider::OnEnable() {
    UiEvents::Install();
    UpdateVisuals();
}

float Slider::value() const {
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    float v = std::isnan(value_) ? lo : Mathf::Clamp(value_, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) {
    const float before = value();
    value_ = v;
    // Reads the raw number back through value(): with wholeNumbers on and a range of 0..10, 3.6 is
    // stored as 4, and setting 3.6 again raises no event.
    value_ = value();
    UpdateVisuals();
    if (value_ != before)
        onValueChanged.Invoke();
}

float Slider::normalizedValue() const {
    if (maxValue == minValue)
        return 0;
    // Also holds for a reversed range: from 10 to 0, a value of 8 gives (8 - 10) / (0 - 10) = 0.2.
    return Mathf::Clamp01((value() - minValue) / (maxValue - minValue));
}

void Slider::SetNormalizedValue(float t) {
    SetValue(minValue + (maxValue - minValue) * Mathf::Clamp01(t));
}

void Slider::UpdateVisuals() {
    const float t = normalizedValue();
    const bool horizontal =
        direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    const bool reversed =
        direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    if (RectTransform* fill = fillRect.get()) {
        Vector2 lo{0, 0}, hi{1, 1};
        // Binds the one edge that moves; RightToLeft at 0.25 sets lo.x to 0.75, filling the right
        // quarter.
        float& a = horizontal ? (reversed ? lo.x : hi.x) : (reversed ? lo.y : hi.y);
        a = reversed ? 1 - t : t;
        if (fill->anchorMin() != lo || fill->anchorMax() != hi)
            fill->SetAnchors(lo, hi);
    }
    if (RectTransform* handle = handleRect.get()) {
        const float p = reversed ? 1 - t : t;
        const Vector2 lo = horizontal ? Vector2{p, 0} : Vector2{0, p};
        const Vector2 hi = horizontal ? Vector2{p, 1} : Vector2{1, p};
        if (handle->anchorMin() != lo || handle->anchorMax() != hi)
            handle->SetAnchors(lo, hi);
    }
}

void Slider::DragTo(const Vector2& pixels) {
    // The fill's parent is the area the value spans; without a fill, the slider's own rect.
    const RectTransform* area = nullptr;
    if (RectTransform* fill = fillRect.get())
        area = dynamic_cast<const RectTransform*>(fill->parent());
    if (!area)
        area = dynamic_cast<const RectTransform*>(transform());
    if (!area)
        return;
    area->UpdateLayout();
    const glm::vec4 local = area->worldToLocalMatrix() * glm::vec4(pixels.x, pixels.y, 0, 1);
    const Rect r = area->rect();
    const bool horizontal =
        direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    const float extent = horizontal ? r.width : r.height;
    if (extent <= 0)
        return;
    // Local x counts from the pivot: with a centred pivot and a width of 200, r.x is -100, so
    // local x -50 gives 0.25.
    float t = horizontal ? (local.x - r.x) / r.width : (local.y - r.y) / r.height;
    if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom)
        t = 1 - t;
    SetNormalizedValue(t);
}

}  // namespace orbit
