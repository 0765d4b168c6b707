/*
 * Turns a tween's settings into values written to its target. Begin must run first: it captures
 * the start value and resolves the end into from/to or qFrom/qTo. Apply then computes each value
 * from those stored ends, the loop number and the eased progress, so rounding does not build up
 * from frame to frame. Shakes differ: they read the transform each time and swap their previous
 * offset for a new one. ApplyFinal reuses Apply for the last loop at full raw progress.
 */
#include "platform/tween/TweenRecord.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"

namespace orbit {
namespace {

// This form is exact at both ends, so a finished tween lands precisely on its end value.
Vector4 Mix(const Vector4& a, const Vector4& b, float p) {
    return a * (1.0f - p) + b * p;
}

Vector3 Xyz(const Vector4& v) {
    return {v.x, v.y, v.z};
}

// The rotation `delta` applied `times` times.
Quaternion Repeat(const Quaternion& delta, int64_t times) {
    const float angle = glm::angle(delta);
    // A rotation near zero has no meaningful axis, so it counts as none. Otherwise the angle is
    // multiplied about the same axis: 30 degrees applied 3 times gives 90.
    if (times == 0 || angle < 1e-6f)
        return Quaternion(1, 0, 0, 0);
    return glm::angleAxis(angle * float(times), glm::axis(delta));
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float p) {
    // Progress at or below 0 is held at the start, while values above 1 still reach glm::slerp, so
    // an ease that overshoots can turn past the end.
    if (p <= 0.0f)
        return a;
    if (p == 1.0f)
        return b;
    return glm::slerp(a, b, p);
}

}  // namespace

// The generation must survive, since it is what keeps old handles from matching the reused record.
// The shake path is left alone because Begin initialises it before it is sampled. Dropping the
// accessor and callbacks destroys whatever they captured, which can run other code.
void TweenRecord::Clear() {
    kind = TweenKind::Timer;
    valueType = TweenValueType::Float;
    ease = Ease::Linear;
    loopType = LoopType::Restart;
    rotateMode = RotateMode::Fast;
    axes = 7;
    hasTarget = false;
    started = false;
    relative = false;
    ignoreTimeScale = false;
    snapping = false;
    fadeOut = true;
    bornStep = 0;
    bornFrame = 0;
    loops = 1;
    delay = 0;
    duration = 0;
    time = 0;
    target.reset();
    id.Clear();
    end = from = to = Vector4(0);
    qFrom = qTo = Quaternion(1, 0, 0, 0);
    up = Vector3(0, 1, 0);
    jumpPower = 0;
    jumps = 1;
    shakeSeed = 1;
    shakeVibrato = 10;
    shakeRandomness = 90;
    shakeOffset = Vector3(0);
    accessor.reset();
    onUpdate = nullptr;
    onComplete = nullptr;
}

int64_t TweenRecord::CurrentLoop() const {
    if (!started || duration <= 0)
        return 0;
    const double local = std::max(0.0, time - delay);
    // The small tolerance counts a loop as over when rounding leaves the time a hair short: with a
    // duration of 0.5, a local time of 0.9999995 gives loop 2, not 1. A finite tween is then held
    // to its last index, so 2 loops never report more than 1.
    int64_t loop = int64_t(std::floor((local + 1e-6) / duration));
    if (loops >= 0)
        loop = std::min<int64_t>(loop, loops - 1);
    return loop;
}

float TweenRecord::Progress(int64_t loop, float t) const {
    // Time is flipped before easing, so the way back retraces the same curve: loop 1 at t = 0.25
    // uses the ease at 0.75.
    const bool backwards = loopType == LoopType::Yoyo && (loop % 2) == 1;
    return EaseValue(ease, backwards ? 1.0f - t : t);
}

void TweenRecord::Begin(Object* object) {
    started = true;
    Transform* t = targetsTransform() ? static_cast<Transform*>(object) : nullptr;
    const Vector3 e = Xyz(end);
    switch (kind) {
        case TweenKind::Timer:
            break;
        case TweenKind::Value: {
            from = accessor->Get();
            if (valueType == TweenValueType::Quat) {
                qFrom = TweenAccessor::Unpack<Quaternion>(from);
                const Quaternion q = TweenAccessor::Unpack<Quaternion>(end);
                // Multiplying on the right applies the given rotation about the start rotation's
                // own axes.
                qTo = relative ? qFrom * q : q;
            } else {
                to = relative ? from + end : end;
            }
            break;
        }
        case TweenKind::Position:
        case TweenKind::LocalPosition:
        case TweenKind::Scale: {
            const Vector3 now = kind == TweenKind::Position        ? t->position()
                                : kind == TweenKind::LocalPosition ? t->localPosition()
                                                                   : t->localScale();
            // Axes outside the mask keep their current value as the goal, so they have no distance
            // to travel. With axes = 2, relative, a start of (1, 2, 3) and an end of (0, 5, 0),
            // the goal is (1, 7, 3).
            Vector3 goal = now;
            for (int i = 0; i < 3; ++i) {
                if (axes & (1 << i))
                    goal[i] = relative ? now[i] + e[i] : e[i];
            }
            from = TweenAccessor::Pack(now);
            to = TweenAccessor::Pack(goal);
            break;
        }
        case TweenKind::Jump:
        case TweenKind::LocalJump: {
            const Vector3 now = kind == TweenKind::Jump ? t->position() : t->localPosition();
            from = TweenAccessor::Pack(now);
            to = TweenAccessor::Pack(relative ? now + e : e);
            break;
        }
        case TweenKind::Rotation:
        case TweenKind::LocalRotation: {
            qFrom = kind == TweenKind::Rotation ? t->rotation() : t->localRotation();
            const Vector3 euler = Mathf::EulerAngles(qFrom);
            switch (rotateMode) {
                // Fast blends whole rotations, so an end of 360 degrees is the same as 0 and gives
                // no full turn. FastBeyond360 keeps the Euler numbers and passes through 180 on
                // the way.
                case RotateMode::Fast:
                    qTo = Mathf::Euler(relative ? euler + e : e);
                    break;
                case RotateMode::FastBeyond360:
                    from = TweenAccessor::Pack(euler);
                    to = TweenAccessor::Pack(relative ? euler + e : e);
                    break;
                case RotateMode::WorldAxisAdd:
                case RotateMode::LocalAxisAdd:
                    // The angles are always an addition to qFrom here, so the relative flag plays
                    // no part.
                    to = TweenAccessor::Pack(e);
                    break;
            }
            break;
        }
        case TweenKind::LookAt: {
            qFrom = t->rotation();
            const Vector3 dir = e - t->position();
            // With the point at the object's own position there is no direction to face, so the
            // rotation stays as it is.
            qTo = glm::length(dir) < 1e-6f ? qFrom : Mathf::LookRotation(dir, up);
            break;
        }
        case TweenKind::ShakePosition:
        case TweenKind::ShakeRotation: {
            // One swing per 1/vibrato seconds, and at least one swing however short the shake.
            const int swings = std::max(2, int(std::lround(double(shakeVibrato) * duration)));
            // Vibrato 10 over 0.5 s gives a count of 5; over 0.1 s the product is 1 and is raised
            // to 2.
            shake.Init(shakeSeed, swings, e, shakeRandomness, fadeOut);
            shakeOffset = Vector3(0);
            break;
        }
    }
}

Vector3 TweenRecord::Snap(Vector3 v) const {
    if (snapping) {
        v.x = std::round(v.x);
        v.y = std::round(v.y);
        v.z = std::round(v.z);
    }
    return v;
}

void TweenRecord::Apply(Object* object, int64_t loop, float p) {
    Transform* t = targetsTransform() ? static_cast<Transform*>(object) : nullptr;
    const int64_t k = loopType == LoopType::Incremental ? loop : 0;
    // The whole distance covered by earlier loops, zero unless the loop type is Incremental. Going
    // from 2 to 5, loop 2 at p = 0.5 gives 3.5 + 6 = 9.5.
    const Vector4 step = (to - from) * float(k);
    switch (kind) {
        case TweenKind::Timer:
            break;
        case TweenKind::Value: {
            if (valueType == TweenValueType::Quat) {
                // The turn from start to end is repeated on the left, so loop k starts where loop
                // k - 1 ended: for a 90 degree turn, loop 2 at half progress stands at 180 + 45 =
                // 225.
                const Quaternion q = Repeat(qTo * glm::inverse(qFrom), k) * Slerp(qFrom, qTo, p);
                accessor->Set(TweenAccessor::Pack(glm::normalize(q)));
            } else {
                Vector4 v = Mix(from, to, p) + step;
                // Colours are left unrounded, since their fractional channels would be lost.
                if (snapping && valueType != TweenValueType::Color)
                    v = Vector4(Snap(Xyz(v)), v.w);
                accessor->Set(v);
            }
            break;
        }
        case TweenKind::Position:
        case TweenKind::LocalPosition:
        case TweenKind::Scale: {
            const Vector3 v = Xyz(Mix(from, to, p) + step);
            Vector3 out = v;
            if (axes != 7) {
                // A single-axis tween leaves the other axes to whatever else moves them.
                out = kind == TweenKind::Position        ? t->position()
                      : kind == TweenKind::LocalPosition ? t->localPosition()
                                                         : t->localScale();
                for (int i = 0; i < 3; ++i) {
                    if (axes & (1 << i))
                        out[i] = v[i];
                }
            }
            // Scale ignores snapping; rounding would turn a scale of 0.4 into 0.
            out = kind == TweenKind::Scale ? out : Snap(out);
            if (kind == TweenKind::Position)
                t->SetPosition(out);
            else if (kind == TweenKind::LocalPosition)
                t->SetLocalPosition(out);
            else
                t->SetLocalScale(out);
            break;
        }
        case TweenKind::Jump:
        case TweenKind::LocalJump: {
            Vector3 v = Xyz(Mix(from, to, p) + step);
            // Each jump is one unit of s, and its fraction f shapes a parabola that peaks at
            // jumpPower. With 2 jumps, p = 0.25 gives f = 0.5, the top of the first arc. At p = 1
            // f is 0, so the object lands on its end height, and the clamp stops an overshooting
            // ease from starting another arc.
            const float s = std::clamp(p, 0.0f, 1.0f) * float(std::max(1, jumps));
            const float f = s - std::floor(s);
            v.y += jumpPower * 4.0f * f * (1.0f - f);
            v = Snap(v);
            if (kind == TweenKind::Jump)
                t->SetPosition(v);
            else
                t->SetLocalPosition(v);
            break;
        }
        case TweenKind::Rotation:
        case TweenKind::LocalRotation:
        case TweenKind::LookAt: {
            Quaternion q;
            if (kind == TweenKind::LookAt || rotateMode == RotateMode::Fast) {
                q = Repeat(qTo * glm::inverse(qFrom), k) * Slerp(qFrom, qTo, p);
            } else if (rotateMode == RotateMode::FastBeyond360) {
                q = Mathf::Euler(Xyz(Mix(from, to, p) + step));
            } else {
                // The angles are scaled before they become a rotation, so turns beyond 360
                // survive: 90 degrees in incremental loop 1 at p = 0.5 is 135. Multiplying on the
                // left turns about the world axes, on the right about the object's own.
                const Quaternion turn = Mathf::Euler(Xyz(to) * (p + float(k)));
                q = rotateMode == RotateMode::WorldAxisAdd ? turn * qFrom : qFrom * turn;
            }
            if (kind == TweenKind::LocalRotation)
                t->SetLocalRotation(q);
            else
                t->SetRotation(q);
            break;
        }
        case TweenKind::ShakePosition: {
            // The shake adds an offset rather than owning the position, so whatever else moves
            // the object (a follow, a glide) keeps working underneath it.
            const Vector3 base = t->position() - shakeOffset;
            const Vector3 out = Snap(base + shake.Sample(p));
            t->SetPosition(out);
            // Storing the offset after snapping lets the next call take away exactly what was
            // added here.
            shakeOffset = out - base;
            break;
        }
        case TweenKind::ShakeRotation: {
            // Undoes the previous shake turn on the right, the side it was applied on, before the
            // new one is added.
            const Quaternion base = t->localRotation() * glm::inverse(Mathf::Euler(shakeOffset));
            shakeOffset = shake.Sample(p);
            t->SetLocalRotation(base * Mathf::Euler(shakeOffset));
            break;
        }
    }
}

void TweenRecord::ApplyFinal(Object* object) {
    // The last loop decides where the tween ends: a Yoyo tween of 2 loops finishes back at its
    // start, and an Incremental one from 0 to 10 with 3 loops finishes at 30.
    const int64_t last = loops < 0 ? CurrentLoop() : loops - 1;
    Apply(object, last, Progress(last, 1.0f));
}

}  // namespace orbit
