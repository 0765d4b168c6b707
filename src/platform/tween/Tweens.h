#pragma once
// Making and controlling tweens. Every maker returns a Tween handle whose setters chain:
//
//   Tweens::Move(transform, end, 0.5f).SetDelay(0.2f).SetEase(Ease::OutBack).OnComplete(fn);
//
// Tweens advance in the frame's tween step (after Update) on scaled time, so a time scale of 0
// freezes them. Start values are read, and relative ends resolved, when a tween starts after
// its delay. A tween made during a frame starts in that frame's step but counts time from the
// next frame, so a 0.5 s tween made in Update ends exactly 30 frames later at 60 fps, and a
// tween of zero duration completes in the step of the frame that made it.
//
// Transform tweens target the transform: destroying it ends them quietly, and Kill/Complete
// by target reach them. Generic tweens (To, Fade, Fill, ColorTo) target the object they are
// given; To without SetTarget belongs to no object and ends with the scene.

#include <memory>
#include <string_view>
#include <type_traits>

#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenAccessor.h"
#include "platform/tween/TweenFields.h"
#include "platform/tween/TweenRecord.h"

namespace orbit {

struct Tweens {
    // The ease of every tween made without SetEase: out-quad, quick to leave and soft to land.
    static inline Ease defaultEase = Ease::OutQuad;

    // ---- Transforms -----------------------------------------------------------------------
    static Tween Move(Transform* t, const Vector3& end, float duration, bool snapping = false);
    static Tween MoveX(Transform* t, float end, float duration, bool snapping = false);
    static Tween MoveY(Transform* t, float end, float duration, bool snapping = false);
    static Tween MoveZ(Transform* t, float end, float duration, bool snapping = false);
    static Tween LocalMove(Transform* t, const Vector3& end, float duration, bool snapping = false);
    static Tween LocalMoveX(Transform* t, float end, float duration, bool snapping = false);
    static Tween LocalMoveY(Transform* t, float end, float duration, bool snapping = false);
    static Tween LocalMoveZ(Transform* t, float end, float duration, bool snapping = false);

    // Euler angles in degrees; see RotateMode.
    static Tween Rotate(Transform* t, const Vector3& end, float duration,
                        RotateMode mode = RotateMode::Fast);
    static Tween LocalRotate(Transform* t, const Vector3& end, float duration,
                             RotateMode mode = RotateMode::Fast);
    // Turns the shortest way until the forward axis points at `worldPoint`.
    static Tween LookAt(Transform* t, const Vector3& worldPoint, float duration,
                        const Vector3& up = {0, 1, 0});

    // Local scale.
    static Tween Scale(Transform* t, const Vector3& end, float duration);
    static Tween Scale(Transform* t, float end, float duration);

    // Shakes add an offset that starts and ends at zero, so the object ends where it began.
    // `vibrato` is swings per second, `randomness` (0..180 degrees) how far each swing strays
    // from straight back; with `fadeOut` the swings die down towards the end. Shakes ease
    // linearly unless told otherwise. Position shakes move in world space, rotation shakes
    // turn about the object's own axes (strength in degrees).
    // Every shake's strength is multiplied by this when the shake is made: the player's
    // "reduce motion" choice lowers it for all shakes at once.
    static inline float shakeStrengthScale = 1.0f;
    static Tween ShakePosition(Transform* t, float duration, float strength = 1.0f,
                               int vibrato = 10, float randomness = 90.0f, bool snapping = false,
                               bool fadeOut = true);
    static Tween ShakePosition(Transform* t, float duration, const Vector3& strength,
                               int vibrato = 10, float randomness = 90.0f, bool snapping = false,
                               bool fadeOut = true);
    static Tween ShakeRotation(Transform* t, float duration, float strength = 90.0f,
                               int vibrato = 10, float randomness = 90.0f, bool fadeOut = true);
    static Tween ShakeRotation(Transform* t, float duration, const Vector3& strength,
                               int vibrato = 10, float randomness = 90.0f, bool fadeOut = true);

    // Moves to `end` along the straight line while hopping `jumps` times; each hop's apex is
    // `power` above the line.
    static Tween Jump(Transform* t, const Vector3& end, float power, int jumps, float duration,
                      bool snapping = false);
    static Tween LocalJump(Transform* t, const Vector3& end, float power, int jumps, float duration,
                           bool snapping = false);

    // ---- Any value ------------------------------------------------------------------------
    // `getter` returns the value, `setter` takes it; float, Vector3, Color or Quaternion.
    template <class Getter, class Setter>
    static Tween To(Getter getter, Setter setter, float end, float duration) {
        return MakeValue<float>(std::move(getter), std::move(setter), end, duration);
    }
    template <class Getter, class Setter>
    static Tween To(Getter getter, Setter setter, const Vector3& end, float duration) {
        return MakeValue<Vector3>(std::move(getter), std::move(setter), end, duration);
    }
    template <class Getter, class Setter>
    static Tween To(Getter getter, Setter setter, const Color& end, float duration) {
        return MakeValue<Color>(std::move(getter), std::move(setter), end, duration);
    }
    template <class Getter, class Setter>
    static Tween To(Getter getter, Setter setter, const Quaternion& end, float duration) {
        return MakeValue<Quaternion>(std::move(getter), std::move(setter), end, duration);
    }

    // The alpha of anything with a colour (see TweenFields.h); the other channels are left
    // to whatever else sets them.
    template <TweenFields::HasColor T>
    static Tween Fade(T* target, float endAlpha, float duration) {
        if (!target)
            return Missing("Fade");
        return Targeted(target, To([target] { return TweenFields::GetColor(*target).a; },
                                   [target](float a) {
                                       Color c = TweenFields::GetColor(*target);
                                       c.a = a;
                                       TweenFields::SetColor(*target, c);
                                   },
                                   endAlpha, duration));
    }
    template <TweenFields::HasColor T>
    static Tween ColorTo(T* target, const Color& end, float duration) {
        if (!target)
            return Missing("ColorTo");
        return Targeted(target, To([target] { return TweenFields::GetColor(*target); },
                                   [target](const Color& c) { TweenFields::SetColor(*target, c); },
                                   end, duration));
    }
    // The fill amount of anything with one (see TweenFields.h).
    template <TweenFields::HasFill T>
    static Tween Fill(T* target, float end, float duration) {
        if (!target)
            return Missing("Fill");
        return Targeted(target,
                        To([target] { return TweenFields::GetFill(*target); },
                           [target](float f) { TweenFields::SetFill(*target, f); }, end, duration));
    }

    // ---- Control --------------------------------------------------------------------------
    // Kill ends tweens where they are and runs nothing; with `complete` (and Complete) they
    // land on their final value and run their completion. Each returns how many it reached.
    // Delayed calls are not tweens: only CancelInvoke reaches them.
    static int Kill(const Object* target, bool complete = false);
    static int Kill(int id, bool complete = false);
    static int Kill(std::string_view id, bool complete = false);
    static int Complete(const Object* target);
    static int Complete(int id);
    static int Complete(std::string_view id);
    // True while a tween with this target or id waits for its delay or plays.
    static bool IsTweening(const Object* target);
    static bool IsTweening(int id);
    static bool IsTweening(std::string_view id);
    static int KillAll(bool complete = false);
    // Running tweens and delayed calls.
    static size_t activeCount();

private:
    friend class DelayedCalls;

    template <class T, class Getter, class Setter>
    static Tween MakeValue(Getter getter, Setter setter, const T& end, float duration) {
        static_assert(std::is_invocable_v<Getter&>, "a tween getter takes no arguments");
        static_assert(std::is_invocable_v<Setter&, T>, "a tween setter takes the value");
        return Make(ValueTypeOf<T>(),
                    std::make_unique<TweenAccessorOf<T, Getter, Setter>>(std::move(getter),
                                                                         std::move(setter)),
                    TweenAccessor::Pack(end), duration);
    }
    template <class T>
    static constexpr TweenValueType ValueTypeOf() {
        if constexpr (std::is_same_v<T, float>)
            return TweenValueType::Float;
        else if constexpr (std::is_same_v<T, Vector3>)
            return TweenValueType::Vec3;
        else if constexpr (std::is_same_v<T, Color>)
            return TweenValueType::Color;
        else
            return TweenValueType::Quat;
    }
    template <class T>
    static Tween Targeted(T* target, Tween tween) {
        if constexpr (std::is_base_of_v<Object, T>)
            tween.SetTarget(target);
        return tween;
    }

    static Tween Make(TweenValueType type, std::unique_ptr<TweenAccessor> accessor,
                      const Vector4& end, float duration);
    static Tween MakeTransform(const char* what, TweenKind kind, Transform* t, const Vector3& end,
                               float duration);
    static Tween MakeAxis(const char* what, TweenKind kind, Transform* t, int axis, float end,
                          float duration, bool snapping);
    static Tween MakeTimer(const Object* owner, float seconds);
    static Tween Missing(const char* what);
};

}  // namespace orbit
