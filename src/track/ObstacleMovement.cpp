/*
 * Drives a hazard from the fixed-step update in two stages: the idle stage runs first and can veto
 * the hit stage by returning false. Start records the world position and both end points, and
 * later positions are measured from these, so it has to run before the first step. Hit just raises
 * a flag that the next step reads. Both stages write the transform and the later write wins, so an
 * active swing replaces the idle x of the same step.
 */
#include "track/ObstacleMovement.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

using orbit::Vector3;

float ObstacleMovement::PingPong(float t, float length) {
    if (length <= 0)
        return 0;
    // Folds t into one full cycle of 2 * length, whose second half is then mirrored. With length
    // 2, t = 5 wraps to 1 and gives 1, while t = 3 stays 3 and also gives 1.
    const float wrapped =
        std::clamp(t - std::floor(t / (2 * length)) * (2 * length), 0.0f, 2 * length);
    return length - std::fabs(wrapped - length);
}

void ObstacleMovement::Start() {
    startPosition = transform()->position();
    startTarget = startPosition + target;
    hitTarget = startPosition + movementDir;
}

void ObstacleMovement::Hit() {
    if (!isHit)
        isHit = true;
}

void ObstacleMovement::FixedUpdate() {
    if (isTaked)
        return;
    if (!IdleMovement())
        return;
    if (isHit && hasHitMovement)
        HitMovement();
}

bool ObstacleMovement::IdleMovement() {
    const bool hasTarget = glm::dot(target, target) >= 1e-10f;
    if (!hasTarget || targetTime <= 0 || !hasIdleMovement)
        return true;
    if (isDistanceComplete && stopAllMovementOnDistanceComplete)
        return false;
    const float f = std::clamp(PingPong(orbit::Time::time, targetTime) / targetTime, 0.0f, 1.0f);
    const Vector3 current = transform()->position();
    const float x = startPosition.x + (startTarget.x - startPosition.x) * f;
    // After a hit the current z is kept; writing the idle z here would undo the push on every
    // step.
    const float z = isHit ? current.z : startPosition.z + (startTarget.z - startPosition.z) * f;
    transform()->SetPosition({x, current.y, z});
    return true;
}

void ObstacleMovement::HitMovement() {
    const float d = movementDir.z;
    const float z = transform()->position().z;
    // Depth is checked before moving, so the push ends on the step after z passes the mark: from z
    // 10 with depth 5, once z exceeds 15. The return also ends the swing.
    if ((d > 0 && z > startPosition.z + d) || (d < 0 && z < startPosition.z + d)) {
        isDistanceComplete = true;
        return;
    }
    const float step = orbit::Time::deltaTime;
    if (d != 0) {
        const Vector3 push = transform()->forward() * (movementSpeedZ * step * (d > 0 ? 1 : -1));
        transform()->SetPosition(transform()->position() + push);
    }
    // A swing without a duration has nowhere to go; it would divide by zero.
    if (movementDir.x != 0 && movementTimeX > 0) {
        timer += step;
        const float g = std::clamp(PingPong(timer, movementTimeX) / movementTimeX, 0.0f, 1.0f);
        const Vector3 current = transform()->position();
        transform()->SetPosition(
            {startPosition.x + (hitTarget.x - startPosition.x) * g, current.y, current.z});
    }
}

void ObstacleMovement::fields(orbit::FieldVisitor& v) {
    v("isHit", isHit);
    v("hasIdleMovement", hasIdleMovement);
    v("target", target);
    v("targetTime", targetTime);
    v("startTarget", startTarget);
    v("hasHitMovement", hasHitMovement);
    v("movementTimeX", movementTimeX);
    v("movementSpeedZ", movementSpeedZ);
    v("movementDir", movementDir);
    v("stopAllMovementOnDistanceComplete", stopAllMovementOnDistanceComplete);
    v("isDistanceComplete", isDistanceComplete);
    v("startPosition", startPosition);
    v("isTaked", isTaked);
    v("timer", timer);
    v("hitTarget", hitTarget);
}

void ObstacleMovement::methods(orbit::MethodVisitor& m) {
    m("Hit", this, &ObstacleMovement::Hit);
}
