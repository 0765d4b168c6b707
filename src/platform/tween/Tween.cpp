/*
 * Every call looks its record up afresh by index and generation, so a handle whose tween has ended
 * finds null and the setter skips its write. Setters are const because they change the pooled
 * record and not the handle, and each returns a copy of the handle, so chaining costs one lookup
 * per call.
 */
#include "platform/tween/Tween.h"

#include "platform/core/Log.h"
#include "platform/tween/TweenSystem.h"

namespace orbit {

TweenRecord* Tween::record() const {
    return generation_ ? TweenSystem::Get().Find(index_, generation_) : nullptr;
}

Tween Tween::SetDelay(float seconds) const {
    // Zero and negative delays are both stored as 0.
    if (TweenRecord* r = record())
        r->delay = seconds > 0 ? seconds : 0.0f;
    return *this;
}

Tween Tween::SetEase(Ease ease) const {
    if (TweenRecord* r = record())
        r->ease = ease;
    return *this;
}

Tween Tween::SetLoops(int loops, LoopType type) const {
    if (TweenRecord* r = record()) {
        // Any negative count is stored as -1, the endless mark, and 0 becomes 1, so a stored count
        // is either -1 or at least 1.
        r->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        r->loopType = type;
    }
    return *this;
}

Tween Tween::SetRelative(bool relative) const {
    if (TweenRecord* r = record())
        r->relative = relative;
    return *this;
}

Tween Tween::SetId(int id) const {
    if (TweenRecord* r = record())
        r->id.Set(id);
    return *this;
}

Tween Tween::SetId(std::string_view id) const {
    if (TweenRecord* r = record())
        r->id.Set(id);
    return *this;
}

Tween Tween::SetTarget(const Object* target) const {
    TweenRecord* r = record();
    // Begin and Apply cast a transform tween's target to Transform unchecked, so it must not be
    // swapped for another object.
    if (r && r->targetsTransform()) {
        Log::Error("Tween::SetTarget: a transform tween keeps its transform as its target");
    } else if (r) {
        // The flag separates a tween that has no target from one whose target was destroyed; Step
        // releases the latter.
        r->hasTarget = target != nullptr;
        r->target = RefBase(target);
    }
    return *this;
}

Tween Tween::SetIgnoreTimeScale(bool ignore) const {
    if (TweenRecord* r = record())
        r->ignoreTimeScale = ignore;
    return *this;
}

Tween Tween::SetSnapping(bool snapping) const {
    if (TweenRecord* r = record())
        r->snapping = snapping;
    return *this;
}

Tween Tween::OnUpdate(std::function<void()> fn) const {
    if (TweenRecord* r = record())
        r->onUpdate = std::move(fn);
    return *this;
}

Tween Tween::OnComplete(std::function<void()> fn) const {
    if (TweenRecord* r = record())
        r->onComplete = std::move(fn);
    return *this;
}

bool Tween::isActive() const {
    return record() != nullptr;
}

bool Tween::isPlaying() const {
    const TweenRecord* r = record();
    return r && r->started;
}

int Tween::completedLoops() const {
    const TweenRecord* r = record();
    return r ? int(r->CurrentLoop()) : 0;
}

void Tween::Kill(bool complete) const {
    // Kill and Complete in the system take only an index, so a stale handle must stop here or it
    // would end the slot's next tween.
    if (!record())
        return;
    if (complete)
        TweenSystem::Get().Complete(index_);
    else
        TweenSystem::Get().Kill(index_);
}

void Tween::Complete() const {
    if (record())
        TweenSystem::Get().Complete(index_);
}

}  // namespace orbit
