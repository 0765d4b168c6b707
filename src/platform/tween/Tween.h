#pragma once
// A handle to one running tween: the record's index and generation. Settings chain:
//
//   Tweens::Scale(t, 0.1f, 0.1f).SetRelative().SetLoops(2, LoopType::Yoyo).OnComplete(fn);
//
// Once the tween has completed or been killed the handle is inert: setters do nothing,
// isActive() is false, and a recycled record never answers to an old handle.

#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/core/Object.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenSettings.h"

namespace orbit {

class TweenRecord;

class Tween {
public:
    Tween() = default;

    // Seconds to wait before starting; the start value is read when the wait is over.
    Tween SetDelay(float seconds) const;
    Tween SetEase(Ease ease) const;
    // `loops` plays in all (1 by default); -1 loops for ever.
    Tween SetLoops(int loops, LoopType type = LoopType::Restart) const;
    // The end value is an offset from the value the tween starts from.
    Tween SetRelative(bool relative = true) const;
    Tween SetId(int id) const;
    Tween SetId(std::string_view id) const;
    // Ties the tween to an object: it dies quietly when the object is destroyed, and
    // Kill/Complete by target reach it.
    Tween SetTarget(const Object* target) const;
    // Runs on real time, so a time scale of 0 does not stop it.
    Tween SetIgnoreTimeScale(bool ignore = true) const;
    // Rounds written positions and vectors to whole numbers.
    Tween SetSnapping(bool snapping = true) const;
    // After every update of the value, including the last.
    Tween OnUpdate(std::function<void()> fn) const;
    // Once, after the last loop, or when the tween is completed early.
    Tween OnComplete(std::function<void()> fn) const;

    // Waiting for its delay or playing.
    bool isActive() const;
    // Past its delay.
    bool isPlaying() const;
    // Loops finished so far.
    int completedLoops() const;

    // Ends the tween where it is and runs nothing; with `complete`, as Complete().
    void Kill(bool complete = false) const;
    // Lands on the final value of the last loop and runs the completion.
    void Complete() const;

private:
    friend struct Tweens;
    Tween(uint32_t index, uint32_t generation) : index_(index), generation_(generation) {}
    TweenRecord* record() const;

    uint32_t index_ = 0;
    uint32_t generation_ = 0;  // records start at generation 1, so a default handle is inert
};

}  // namespace orbit
