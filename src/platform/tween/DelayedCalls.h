#pragma once
// Delayed calls of a component's own method:
//
//   Invoke(this, &HangarController::SaveGems, 0.1f);
//
// The call runs in the tween step once `delaySec` seconds of scaled time have passed (so a
// time scale of 0 holds it), and never if the component is destroyed first.

#include <functional>
#include <type_traits>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/tween/Tween.h"

namespace orbit {

class DelayedCalls {
public:
    static Tween Invoke(Component* owner, std::function<void()> fn, float delaySec);
    // Drops every pending delayed call of `owner`; returns how many.
    static int Cancel(const Component* owner);
};

template <class C, class M>
Tween Invoke(C* component, void (M::*method)(), float delaySec) {
    static_assert(std::is_base_of_v<Component, C> && std::is_base_of_v<M, C>,
                  "Invoke calls a method of the component itself");
    if (!component) {
        Log::Error("Invoke: no component given; nothing will be called");
        return Tween();
    }
    return DelayedCalls::Invoke(
        component, [component, method] { (component->*method)(); }, delaySec);
}

inline int CancelInvoke(const Component* owner) {
    return DelayedCalls::Cancel(owner);
}

}  // namespace orbit
