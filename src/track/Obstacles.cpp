/*
 * Reacts to a contact in two parts: effects that come with every contact, then counting that
 * applies only with DestroyOnHit. The player and the camera may be absent, and the sound,
 * vibration and damage flash still play. For a counted contact the collider goes off first; then
 * either the obstacle sinks or a delayed call turns the collider on again.
 */
#include "track/Obstacles.h"

#include "director/EX_CameraManager.h"
#include "director/EX_GameManager.h"
#include "director/EX_TimeManager.h"
#include "framework/ParticleManager.h"
#include "platform/audio/Audio.h"
#include "platform/core/GameObject.h"
#include "platform/haptics/Haptics.h"
#include "platform/physics/Collider.h"
#include "platform/tween/Tweens.h"
#include "runner/PlayerController.h"

void Obstacles::Interact() {
    if (PlayerController* player = EX_GameManager::Instance()->player.get()) {
        player->ObstacleHit = true;
        player->currentSpeed = kKnockBackSpeed;
        ParticleManager* particles = ParticleManager::Instance();
        if (particles->ObstacleHitParticle) {
            const orbit::Vector3 ship = player->transform()->position();
            const float z = (ship.z + transform()->position().z) / 2;
            particles->InsParticle(particles->ObstacleHitParticle.get(), {ship.x, 1, z}, 2.0f);
        }
    }
    orbit::Haptics::Constant(0.5f, 0.1f, 0.2f);
    orbit::Audio::Play(orbit::SoundId::Crash);
    EX_GameManager::Instance()->FlashDamage();
    if (orbit::Transform* camera = EX_CameraManager::Instance()->Camera.get()) {
        // An earlier shake is finished first, so the new one does not start from a displaced
        // camera.
        orbit::Tweens::Complete(camera);
        orbit::Tweens::ShakePosition(camera, 0.3f, 0.2f, 40, 90, false, true);
    }
    if (!DestroyOnHit)
        return;
    auto* collider = GetComponent<orbit::Collider>();
    if (collider)
        collider->SetEnabled(false);
    hitCounter += 1;
    // With a health of 3 the third contact gets here, and returning before the delayed call leaves
    // the collider off.
    if (hitCounter == ObstacleHealth) {
        orbit::Tweens::MoveY(transform(), -5.0f, 0.2f);
        return;
    }
    // The collider can be gone before the delay ends, so the call tests a handle instead of
    // holding the raw pointer.
    orbit::Ref<orbit::Collider> handle(collider);
    EX_TimeManager::CallAfter(kCoolDown, [handle] {
        if (handle)
            handle->SetEnabled(true);
    });
}

void Obstacles::fields(orbit::FieldVisitor& v) {
    v("DestroyOnHit", DestroyOnHit);
    v("ObstacleHealth", ObstacleHealth);
    v("hitCounter", hitCounter);
}

void Obstacles::methods(orbit::MethodVisitor& m) {
    m("Interact", this, &Obstacles::Interact);
}
