#pragma once
// Colour and fill access for fade, colour and fill tweens, for any class that has either a
// public `Color color` / `float fillAmount` member or the accessor pair color()/SetColor(),
// fillAmount()/SetFillAmount(). UI graphics qualify without this module knowing them.

#include <concepts>

#include "platform/core/Math.h"

namespace orbit::TweenFields {

template <class T>
concept ColorMember = requires(T& t) {
    { t.color } -> std::convertible_to<Color>;
};
template <class T>
concept ColorAccessors = requires(T& t, const Color& c) {
    { t.color() } -> std::convertible_to<Color>;
    t.SetColor(c);
};
template <class T>
concept FillMember = requires(T& t) {
    { t.fillAmount } -> std::convertible_to<float>;
};
template <class T>
concept FillAccessors = requires(T& t, float f) {
    { t.fillAmount() } -> std::convertible_to<float>;
    t.SetFillAmount(f);
};
template <class T>
concept HasColor = ColorMember<T> || ColorAccessors<T>;
template <class T>
concept HasFill = FillMember<T> || FillAccessors<T>;

template <HasColor T>
Color GetColor(T& t) {
    if constexpr (ColorMember<T>)
        return t.color;
    else
        return t.color();
}
template <HasColor T>
void SetColor(T& t, const Color& c) {
    if constexpr (ColorMember<T>)
        t.color = c;
    else
        t.SetColor(c);
}
template <HasFill T>
float GetFill(T& t) {
    if constexpr (FillMember<T>)
        return t.fillAmount;
    else
        return t.fillAmount();
}
template <HasFill T>
void SetFill(T& t, float f) {
    if constexpr (FillMember<T>)
        t.fillAmount = f;
    else
        t.SetFillAmount(f);
}

}  // namespace orbit::TweenFields
