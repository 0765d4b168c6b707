/*
 * Works on two levels: the parent transform closes part of its gap to the target in each physics
 * step, while the camera inside it is tweened in local space towards a marker or shaken. The
 * follow writes only the parent and the tweens only the child, so a glide or a shake can play
 * while the rig keeps moving. Stations are looked up by the enum's value, so the marker list has
 * to keep that order.
 */
#include "director/EX_CameraManager.h"

#include "platform/core/Interpolation.h"
#include "platform/tween/Tweens.h"

void EX_CameraManager::Start() {
    // The rig moves in the physics step, like the ship it follows, so it is drawn between steps
    // too; otherwise the camera would judder against a smooth ship.
    orbit::Interpolation::Track(CameraParent.get());
}

void EX_CameraManager::FixedUpdate() {
    if (!canFollow || !CameraParent || !target)
        return;
    const orbit::Vector3 p = CameraParent->position();
    const orbit::Vector3 q = target->position();
    // A share of 0.35 turns a gap of 10 units into 6.5, then 4.225, so the rig eases in and the
    // clamp keeps it from overshooting. The share counts per step, not per second: another physics
    // rate changes how tightly it follows.
    CameraParent->SetPosition(p + (q - p) * orbit::Mathf::Clamp01(smoothedSpeed));
}

void EX_CameraManager::ChangeCamState(CameraState state, float time) {
    currentCameraState = state;
    const int index = int(state);
    if (index < 0 || index >= int(CameraPositions.size()) || !CameraPositions[index] || !Camera) {
        orbit::Log::Error("EX_CameraManager: no camera marker for station " +
                          std::to_string(index));
        return;
    }
    orbit::Transform* marker = CameraPositions[index].get();
    orbit::Tweens::LocalMove(Camera.get(), marker->localPosition(), time, false);
    orbit::Tweens::LocalRotate(Camera.get(), marker->localEulerAngles(), time,
                               orbit::RotateMode::Fast);
}

void EX_CameraManager::CamShake(float duration, float strength, int vibrato, int randomness) {
    if (!Camera)
        return;
    orbit::Tweens::Complete(Camera.get());
    orbit::Tweens::ShakePosition(Camera.get(), duration, strength, vibrato, float(randomness),
                                 false, true);
}

void EX_CameraManager::fields(orbit::FieldVisitor& v) {
    v("currentCameraState", currentCameraState);
    v("canFollow", canFollow);
    v("CameraParent", CameraParent);
    v("Camera", Camera);
    v("target", target);
    v("smoothedSpeed", smoothedSpeed,
      {.min = 0,
       .max = 1,
       .description = "share of the distance to the ship the camera closes per physics step"});
    v("CameraPositions", CameraPositions);
}

void EX_CameraManager::methods(orbit::MethodVisitor& m) {
    m("ChangeCamState", this, &EX_CameraManager::ChangeCamState);
    m("CamShake", this, &EX_CameraManager::CamShake);
}
