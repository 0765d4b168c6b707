// The ship's movement: swerve read, velocity step, tilt, lane clamp and the level-end climb.

#include <algorithm>

#include "framework/PlayerSettings.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/Tweens.h"
#include "runner/PlayerController.h"
#include "runner/PlayerStatManager.h"
#include "services/CheatManager.h"

using orbit::Vector3;
using orbit::Mathf::Lerp;

namespace {
constexpr const char* kShakeId = "ShipShake";
// The steering is tuned on the finger's movement in one frame at 60 frames per second. A slower
// device sees more movement per frame, so the movement is scaled to that frame: otherwise the
// same swipe would carry the ship twice as far at 30 frames per second.
constexpr float kTuningFrame = 1.0f / 60.0f;
}  // namespace

// Sets `delta`, which the velocity step and the tilt read afterwards, so it has to run before
// them. With a finger down it leaves the body's velocity alone. With none it writes the velocity
// at once: in the run the sideways part becomes 0, so the ship does not glide on from the last
// swipe.
void PlayerController::ReadSwerve(bool levelEnd) {
    if (orbit::Input::touchCount() > 0) {
        const float dt = orbit::Time::deltaTime;
        // A frame time of 0 would divide by zero, so it counts as no movement. At 30 frames per
        // second the factor is 0.5, and 20 pixels become 10.
        const orbit::Vector2 d = dt > 0
                                     ? orbit::Input::GetTouch(0).deltaPosition * (kTuningFrame / dt)
                                     : orbit::Vector2(0);
        const float sideways = currentSpeedSideways * PlayerSettings::SteerSensitivity();
        delta = Vector3(d.x * sideways, d.y * sideways, 0);
        return;
    }
    delta = Vector3(0);
    const Vector3 v = playerRb->velocity();
    playerRb->SetVelocity(levelEnd ? Vector3(v.x, currentSpeed, 0) : Vector3(0, v.y, currentSpeed));
}

void PlayerController::Movement() {
    if (!playerRb)
        return;
    ReadSwerve(false);
    VelocityStep();
}

void PlayerController::VelocityStep() {
    const float m = CheatManager::Instance()->speedMode ? 2.0f : 1.0f;
    const float dt = orbit::Time::deltaTime;
    const Vector3 v = playerRb->velocity();
    if (ObstacleHit) {
        currentSpeed = Lerp(currentSpeed, runSpeed, 5 * dt);
        // The ease slows as it nears runSpeed, so the last tenth is skipped: with a runSpeed of
        // 14, recovery ends above 12.6. Until then platforms have no effect and the tilt is not
        // updated.
        if (currentSpeed > 0.9f * runSpeed) {
            currentSpeed = runSpeed;
            ObstacleHit = false;
        }
        playerRb->SetVelocity({Lerp(v.x, delta.x, 14 * dt), v.y, currentSpeed * m});
        return;
    }
    float a = m;
    float b = 0;
    switch (platformState) {
        case PlatformStates::backward:
            // Strength divides here, so a stronger platform brakes harder: at normal speed,
            // slowFactor 0.7 and strength 2 give 0.35. It must not be 0 in this state.
            a = m * slowFactor / currentPlatformFactor;
            break;
        case PlatformStates::forward:
            a = m * boostFactor * currentPlatformFactor;
            break;
        case PlatformStates::left:
            b = -RLPlatformSpeed * currentPlatformFactor;
            break;
        case PlatformStates::right:
            b = RLPlatformSpeed * currentPlatformFactor;
            break;
        case PlatformStates::none:
            break;
    }
    playerRb->SetVelocity(
        {Lerp(v.x, b + delta.x * currentSpeedSideways, 14 * dt), v.y, a * currentSpeed * m});
    Tilt();
}

void PlayerController::Tilt() {
    if (!canMove)
        return;
    UpdateTiltInput();
    if (orbit::Transform* holder = ModelHolder()) {
        const float t = std::min(10 * orbit::Time::deltaTime, 1.0f);
        holder->SetLocalRotation(
            orbit::Mathf::Slerp(holder->localRotation(), orbit::Mathf::Euler(0, 0, -deltaLerp), t));
    }
}

// Adds this frame's swerve, then bleeds the sum off twice, so the tilt sinks back to level once
// the finger rests. From 0, with delta.x 60 at 60 frames per second, it goes to 10, then about
// 9.67, then about 9.18.
void PlayerController::UpdateTiltInput() {
    const float dt = orbit::Time::deltaTime;
    deltaLerp += delta.x * dt * 10;
    deltaLerp -= deltaLerp * 2 * dt;
    deltaLerp = Lerp(deltaLerp, 0, 3 * dt);
}

// Corrects the position only; the sideways velocity stays, so the clamp has to follow every
// movement. With clampValue 4, x = 4.3 becomes 4.
void PlayerController::ClampToLane() {
    Vector3 p = transform()->position();
    const float x = std::clamp(p.x, -clampValue, clampValue);
    if (x != p.x) {
        p.x = x;
        transform()->SetPosition(p);
    }
}

void PlayerController::EndMovement() {
    if (!playerRb)
        return;
    const bool touching = orbit::Input::touchCount() > 0;
    ReadSwerve(true);
    currentSpeed = Lerp(currentSpeed, EndSpeed, 2 * orbit::Time::deltaTime);
    if (PlayerStatManager::Instance()->CurrentShipFuel > 0) {
        playerRb->SetVelocity(transform()->forward() * currentSpeed);
        orbit::Transform* holder = ModelHolder();
        // A new shake waits for the last to end, so they do not pile up. A finger put down midway
        // changes only the next one.
        if (holder && !orbit::Tweens::IsTweening(kShakeId)) {
            orbit::Tweens::ShakePosition(holder, 1.0f, touching ? 0.075f : 0.035f, 40, 90.0f, false,
                                         true)
                .SetId(kShakeId);
        }
        return;
    }
    // Out of fuel: the ship noses over and falls out of the climb.
    canMove = false;
    // The tween runs on after this call, so its callback holds a Ref and tests it before touching
    // the ship.
    orbit::Ref<PlayerController> self(this);
    orbit::Tweens::LocalRotate(transform(), {20, 10, 0}, 2.0f).OnUpdate([self] {
        if (self && self->playerRb)
            self->playerRb->SetVelocity(self->transform()->forward() * self->currentSpeed * 0.5f);
    });
    orbit::Tweens::Complete(kShakeId);
}
