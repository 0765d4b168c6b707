/*
 * A delayed call is a timer tween with the function as its completion callback, so no list of
 * calls is kept here and cancelling searches the tween system by owner.
 */
#include "platform/tween/DelayedCalls.h"

#include "platform/tween/TweenSystem.h"
#include "platform/tween/Tweens.h"

namespace orbit {

Tween DelayedCalls::Invoke(Component* owner, std::function<void()> fn, float delaySec) {
    if (!owner) {
        Log::Error("Invoke: no component given; nothing will be called");
        return Tween();
    }
    return Tweens::MakeTimer(owner, delaySec).OnComplete(std::move(fn));
}

int DelayedCalls::Cancel(const Component* owner) {
    if (!owner)
        return 0;
    const RefBase ref(owner);
    // Other kinds of tween on the same owner do not match.
    return TweenSystem::Get().Control(
        [&](const TweenRecord& r) { return r.kind == TweenKind::Timer && r.target == ref; }, false);
}

}  // namespace orbit
