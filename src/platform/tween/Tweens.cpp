/*
 * Turns each request into a record taken from TweenSystem and returns a handle holding the
 * record's index and generation. Generic values go through Make and transform kinds through
 * MakeTransform, with MakeAxis on top of it; extra settings such as jump power are then written
 * into the record through the handle. A null transform gives a handle without a record, which is
 * why makers test record() before writing. Kill, Complete and IsTweening pass TweenSystem a test
 * on target or id that skips delayed calls.
 */
#include "platform/tween/Tweens.h"

#include <string>

#include "platform/core/Random.h"
#include "platform/tween/TweenSystem.h"

namespace orbit {
namespace {

Vector4 Pack3(const Vector3& v) {
    return {v.x, v.y, v.z, 0};
}

// Delayed calls share the pool but are not tweens to Kill/Complete/IsTweening.
bool IsTween(const TweenRecord& r) {
    return r.kind != TweenKind::Timer;
}

}  // namespace

// Returns a default handle after logging, so that a caller's chain of setters still has something
// to run on.
Tween Tweens::Missing(const char* what) {
    Log::Error(std::string("Tweens::") + what + ": no target given; no tween was made");
    return Tween();
}

// `type`, the accessor and the packed `end` must agree on the value's type. The record starts
// without a target; Targeted sets one afterwards if the thing tweened is an Object.
Tween Tweens::Make(TweenValueType type, std::unique_ptr<TweenAccessor> accessor, const Vector4& end,
                   float duration) {
    TweenSystem& system = TweenSystem::Get();
    // The default ease is read here, so changing defaultEase later affects only tweens made after
    // that.
    const uint32_t index = system.Create(TweenKind::Value, nullptr, duration, defaultEase);
    TweenRecord& r = system.At(index);
    r.valueType = type;
    r.accessor = std::move(accessor);
    r.end = end;
    return Tween(index, r.generation);
}

// What `end` means depends on `kind`: a position, Euler angles, a scale, a point to look at or a
// shake's strength. `what` serves only the log message.
Tween Tweens::MakeTransform(const char* what, TweenKind kind, Transform* t, const Vector3& end,
                            float duration) {
    if (!t)
        return Missing(what);
    TweenSystem& system = TweenSystem::Get();
    const uint32_t index = system.Create(kind, t, duration, defaultEase);
    TweenRecord& r = system.At(index);
    r.end = Pack3(end);
    return Tween(index, r.generation);
}

// `axis` is 0, 1 or 2 for x, y or z. The other two parts of the end stay 0, and the bit mask
// records which part counts: MoveY to 5 stores (0, 5, 0) with axes = 1 << 1 = 2.
Tween Tweens::MakeAxis(const char* what, TweenKind kind, Transform* t, int axis, float end,
                       float duration, bool snapping) {
    Vector3 v(0);
    v[axis] = end;
    Tween tween = MakeTransform(what, kind, t, v, duration);
    if (TweenRecord* r = tween.record())
        r->axes = uint8_t(1 << axis);
    return tween.SetSnapping(snapping);
}

// The whole wait sits in the delay and the duration is 0, so nothing is left to play once the
// delay has run out. The Timer kind is what IsTween checks to keep it out of reach of Kill.
Tween Tweens::MakeTimer(const Object* owner, float seconds) {
    TweenSystem& system = TweenSystem::Get();
    const uint32_t index = system.Create(TweenKind::Timer, owner, 0.0f, Ease::Linear);
    TweenRecord& r = system.At(index);
    // A negative or NaN wait fails the comparison and becomes 0.
    r.delay = seconds > 0 ? seconds : 0.0f;
    return Tween(index, r.generation);
}

// ---- Transforms ---------------------------------------------------------------------------

Tween Tweens::Move(Transform* t, const Vector3& end, float duration, bool snapping) {
    return MakeTransform("Move", TweenKind::Position, t, end, duration).SetSnapping(snapping);
}
Tween Tweens::MoveX(Transform* t, float end, float duration, bool snapping) {
    return MakeAxis("MoveX", TweenKind::Position, t, 0, end, duration, snapping);
}
Tween Tweens::MoveY(Transform* t, float end, float duration, bool snapping) {
    return MakeAxis("MoveY", TweenKind::Position, t, 1, end, duration, snapping);
}
Tween Tweens::MoveZ(Transform* t, float end, float duration, bool snapping) {
    return MakeAxis("MoveZ", TweenKind::Position, t, 2, end, duration, snapping);
}
Tween Tweens::LocalMove(Transform* t, const Vector3& end, float duration, bool snapping) {
    return MakeTransform("LocalMove", TweenKind::LocalPosition, t, end, duration)
        .SetSnapping(snapping);
}
Tween Tweens::LocalMoveX(Transform* t, float end, float duration, bool snapping) {
    return MakeAxis("LocalMoveX", TweenKind::LocalPosition, t, 0, end, duration, snapping);
}
Tween Tweens::LocalMoveY(Transform* t, float end, float duration, bool snapping) {
    return MakeAxis("LocalMoveY", TweenKind::LocalPosition, t, 1, end, duration, snapping);
}
Tween Tweens::LocalMoveZ(Transform* t, float end, float duration, bool snapping) {
    return MakeAxis("LocalMoveZ", TweenKind::LocalPosition, t, 2, end, duration, snapping);
}

Tween Tweens::Rotate(Transform* t, const Vector3& end, float duration, RotateMode mode) {
    Tween tween = MakeTransform("Rotate", TweenKind::Rotation, t, end, duration);
    // Setting the mode after creation is early enough, because the tween starts in the tween step
    // and not when it is made.
    if (TweenRecord* r = tween.record())
        r->rotateMode = mode;
    return tween;
}

Tween Tweens::LocalRotate(Transform* t, const Vector3& end, float duration, RotateMode mode) {
    Tween tween = MakeTransform("LocalRotate", TweenKind::LocalRotation, t, end, duration);
    if (TweenRecord* r = tween.record())
        r->rotateMode = mode;
    return tween;
}

Tween Tweens::LookAt(Transform* t, const Vector3& worldPoint, float duration, const Vector3& up) {
    // The stored end is the world point itself, not a rotation, so `up` needs its own field in the
    // record.
    Tween tween = MakeTransform("LookAt", TweenKind::LookAt, t, worldPoint, duration);
    if (TweenRecord* r = tween.record())
        r->up = up;
    return tween;
}

Tween Tweens::Scale(Transform* t, const Vector3& end, float duration) {
    return MakeTransform("Scale", TweenKind::Scale, t, end, duration);
}
Tween Tweens::Scale(Transform* t, float end, float duration) {
    return MakeTransform("Scale", TweenKind::Scale, t, Vector3(end), duration);
}

namespace {

// `tween` is a copy of the handle, yet SetEase on it reaches the same record as `r`. A vibrato of
// 0 or less becomes 1; randomness is stored as given, without a clamp.
void SetUpShake(Tween tween, TweenRecord* r, int vibrato, float randomness, bool fadeOut) {
    if (!r)
        return;
    r->shakeVibrato = vibrato > 0 ? vibrato : 1;
    r->shakeRandomness = randomness;
    r->fadeOut = fadeOut;
    // Drawn from the engine's generator so a seeded run shakes the same way every time.
    r->shakeSeed = Random::NextU32();
    // Replaces the default ease given at creation. It runs before the maker returns, so a SetEase
    // chained by the caller still wins.
    tween.SetEase(Ease::Linear);
}

}  // namespace

// Leaves shakeStrengthScale to the vector overload; multiplying here too would apply it twice.
Tween Tweens::ShakePosition(Transform* t, float duration, float strength, int vibrato,
                            float randomness, bool snapping, bool fadeOut) {
    return ShakePosition(t, duration, Vector3(strength), vibrato, randomness, snapping, fadeOut);
}

Tween Tweens::ShakePosition(Transform* t, float duration, const Vector3& strength, int vibrato,
                            float randomness, bool snapping, bool fadeOut) {
    // The end field carries the scaled strength: 2 with a scale of 0.5 is stored as 1, and
    // changing the scale later leaves this shake alone.
    Tween tween = MakeTransform("ShakePosition", TweenKind::ShakePosition, t,
                                strength * shakeStrengthScale, duration);
    SetUpShake(tween, tween.record(), vibrato, randomness, fadeOut);
    return tween.SetSnapping(snapping);
}

Tween Tweens::ShakeRotation(Transform* t, float duration, float strength, int vibrato,
                            float randomness, bool fadeOut) {
    return ShakeRotation(t, duration, Vector3(strength), vibrato, randomness, fadeOut);
}

Tween Tweens::ShakeRotation(Transform* t, float duration, const Vector3& strength, int vibrato,
                            float randomness, bool fadeOut) {
    Tween tween = MakeTransform("ShakeRotation", TweenKind::ShakeRotation, t,
                                strength * shakeStrengthScale, duration);
    SetUpShake(tween, tween.record(), vibrato, randomness, fadeOut);
    return tween;
}

Tween Tweens::Jump(Transform* t, const Vector3& end, float power, int jumps, float duration,
                   bool snapping) {
    Tween tween = MakeTransform("Jump", TweenKind::Jump, t, end, duration);
    if (TweenRecord* r = tween.record()) {
        r->jumpPower = power;
        // A count of 0 or less still gives one hop.
        r->jumps = jumps > 0 ? jumps : 1;
    }
    return tween.SetSnapping(snapping);
}

Tween Tweens::LocalJump(Transform* t, const Vector3& end, float power, int jumps, float duration,
                        bool snapping) {
    Tween tween = MakeTransform("LocalJump", TweenKind::LocalJump, t, end, duration);
    if (TweenRecord* r = tween.record()) {
        r->jumpPower = power;
        r->jumps = jumps > 0 ? jumps : 1;
    }
    return tween.SetSnapping(snapping);
}

// ---- Control ------------------------------------------------------------------------------

int Tweens::Kill(const Object* target, bool complete) {
    if (!target)
        return 0;
    // The hasTarget check keeps tweens that were given no target from matching.
    const RefBase ref(target);
    return TweenSystem::Get().Control(
        [&](const TweenRecord& r) { return IsTween(r) && r.hasTarget && r.target == ref; },
        complete);
}

// The target plays no part here, so one id can stand for a group of tweens on different objects.
int Tweens::Kill(int id, bool complete) {
    return TweenSystem::Get().Control(
        [id](const TweenRecord& r) { return IsTween(r) && r.id.Is(id); }, complete);
}

int Tweens::Kill(std::string_view id, bool complete) {
    return TweenSystem::Get().Control(
        [id](const TweenRecord& r) { return IsTween(r) && r.id.Is(id); }, complete);
}

int Tweens::Complete(const Object* target) {
    return Kill(target, true);
}
int Tweens::Complete(int id) {
    return Kill(id, true);
}
int Tweens::Complete(std::string_view id) {
    return Kill(id, true);
}

// Uses the same test as Kill by target; null answers false even while tweens without a target are
// running.
bool Tweens::IsTweening(const Object* target) {
    if (!target)
        return false;
    const RefBase ref(target);
    return TweenSystem::Get().Any(
        [&](const TweenRecord& r) { return IsTween(r) && r.hasTarget && r.target == ref; });
}

bool Tweens::IsTweening(int id) {
    return TweenSystem::Get().Any([id](const TweenRecord& r) { return IsTween(r) && r.id.Is(id); });
}

bool Tweens::IsTweening(std::string_view id) {
    return TweenSystem::Get().Any([id](const TweenRecord& r) { return IsTween(r) && r.id.Is(id); });
}

int Tweens::KillAll(bool complete) {
    return TweenSystem::Get().Control([](const TweenRecord& r) { return IsTween(r); }, complete);
}

size_t Tweens::activeCount() {
    return TweenSystem::Get().liveCount();
}

}  // namespace orbit
