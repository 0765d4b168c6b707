#pragma once
// One tween's settings and progress as the pool holds it. Game code never sees a record: it
// holds a Tween handle, which finds the record only while the record's generation matches.

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/tween/Ease.h"
#include "platform/tween/ShakePath.h"
#include "platform/tween/TweenAccessor.h"
#include "platform/tween/TweenId.h"
#include "platform/tween/TweenSettings.h"

namespace orbit {

enum class TweenKind : uint8_t {
    Timer,  // a delayed call: only time passes
    Value,  // a getter and a setter
    Position,
    LocalPosition,
    Rotation,
    LocalRotation,
    LookAt,
    Scale,
    ShakePosition,
    ShakeRotation,
    Jump,
    LocalJump,
};

// Short names: an enumerator named like a type shadows it.
enum class TweenValueType : uint8_t { Float, Vec3, Color, Quat };

class TweenRecord {
public:
    enum class State : uint8_t { Free, Live, Dead };

    // Back to a fresh record for reuse; keeps the generation and the id's buffer.
    void Clear();
    // Reads the start value and resolves a relative end; runs once, when the delay is over.
    void Begin(Object* target);
    // Writes the value of loop `loop` at eased progress `p` of that loop.
    void Apply(Object* target, int64_t loop, float p);
    // Writes the value the tween ends on (for endless loops: the end of the current loop).
    void ApplyFinal(Object* target);
    // The loop the tween is in at its current time.
    int64_t CurrentLoop() const;
    // Eased progress of loop `loop` at raw progress `t`: yoyo loops run backwards every other time.
    float Progress(int64_t loop, float t) const;
    // Moves, turns, scales, shakes and jumps write to their target, which is a transform.
    bool targetsTransform() const { return kind != TweenKind::Timer && kind != TweenKind::Value; }

    uint32_t generation = 1;
    State state = State::Free;
    TweenKind kind = TweenKind::Timer;
    TweenValueType valueType = TweenValueType::Float;
    Ease ease = Ease::Linear;
    LoopType loopType = LoopType::Restart;
    RotateMode rotateMode = RotateMode::Fast;
    uint8_t axes = 7;  // bit 0 = x, 1 = y, 2 = z: which components a move or scale writes
    bool hasTarget = false;
    bool started = false;
    bool relative = false;
    bool ignoreTimeScale = false;
    bool snapping = false;
    bool fadeOut = true;
    // A tween made in a frame before that frame's tween step is started by the step but gets
    // none of the frame's time, which had passed before the tween existed.
    uint64_t bornStep = 0;
    int bornFrame = 0;
    int loops = 1;  // -1 = endless
    float delay = 0;
    float duration = 0;
    double time = 0;  // seconds since creation, delay included

    RefBase target;
    TweenId id;

    Vector4 end{0};  // as given; Euler degrees for rotations, the look-at point for LookAt
    Vector4 from{0};
    Vector4 to{0};
    Quaternion qFrom{1, 0, 0, 0};
    Quaternion qTo{1, 0, 0, 0};

    Vector3 up{0, 1, 0};  // LookAt
    float jumpPower = 0;
    int jumps = 1;
    ShakePath shake;
    uint32_t shakeSeed = 1;
    int shakeVibrato = 10;
    float shakeRandomness = 90;
    Vector3 shakeOffset{0};  // the offset the shake has added so far

    std::unique_ptr<TweenAccessor> accessor;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;

private:
    Vector3 Snap(Vector3 v) const;
};

}  // namespace orbit
