/*
 * Runs a wall that can be shot down or crashed into. Hit lowers the health, updates the label and
 * cracks, and at 0 calls Fall, which drops the wall, frees its money and switches the object off.
 * Interact is the other ending: it stops the ship and its guns, plays the crash and calls Win
 * after a delay. Both endings switch the wall's collider off first, so that further contacts do
 * not set them off again.
 */
#include "track/FinWall.h"

#include <algorithm>

#include "director/EX_CameraManager.h"
#include "director/EX_GameManager.h"
#include "director/EX_TimeManager.h"
#include "economy/EX_CurrencyManager.h"
#include "framework/ParticleManager.h"
#include "platform/audio/Audio.h"
#include "platform/haptics/Haptics.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/Tweens.h"
#include "runner/PlayerController.h"

namespace {
constexpr float kHealthCeiling = 2147483648.0f;
}

void FinWall::SetWallHealth(float value) {
    if (WallHealthText)
        WallHealthText->text = EX_CurrencyManager::MoneyToText(value, true);
    _wallHealth = value;
}

// The health at this moment becomes the full mark that cracks are measured against. Later changes
// through SetWallHealth do not move it.
void FinWall::Start() {
    SetWallHealth(_wallHealth);
    startHealth_ = _wallHealth;
}

// Spreads the cracks evenly over the lost share of health, with none kept for the final blow.
// Three cracks appear at 0.25, 0.5 and 0.75, so a wall down from 100 to 40 has lost 0.6 and shows
// two. A starting health of 0 shows none.
void FinWall::ShowCracks() {
    const float lost = startHealth_ > 0 ? 1 - _wallHealth / startHealth_ : 0;
    const size_t n = Cracks.size();
    for (size_t i = 0; i < n; ++i) {
        if (Cracks[i])
            Cracks[i]->SetActive(lost >= float(i + 1) / float(n + 1));
    }
}

void FinWall::Hit(float Damage) {
    if (WallMoney) {
        orbit::Transform* money = WallMoney->transform();
        // Finishes the last jump first, so that quick hits do not start a new one from mid-air.
        orbit::Tweens::Complete(money);
        orbit::Tweens::LocalJump(money, {0, 1.5f, 0}, 0.5f, 1, 0.25f);
        orbit::Tweens::LocalRotate(money, {0, 360, 0}, 0.25f, orbit::RotateMode::FastBeyond360)
            .SetRelative();
    }
    // The clamp makes the tests against 0 below exact: health 3 with damage 5 gives 0, not -2.
    SetWallHealth(std::clamp(_wallHealth - Damage, 0.0f, kHealthCeiling));
    ShowCracks();
    orbit::Audio::Play(_wallHealth == 0 ? orbit::SoundId::WallBreak : orbit::SoundId::WallHit);
    if (_wallHealth == 0)
        Fall();
}

void FinWall::Fall() {
    if (auto* collider = GetComponent<orbit::Collider>())
        collider->SetEnabled(false);
    // Chunks fly as it drops, so the break reads as a break and not as the wall sinking away.
    ParticleManager* particles = ParticleManager::Instance();
    if (particles->ObstacleHitParticle) {
        particles->InsParticle(particles->ObstacleHitParticle.get(),
                               transform()->position() + orbit::Vector3(0, 1.5f, 0), 2.0f);
    }
    if (WallMoney) {
        // The money leaves the wall, keeping its place in the world, before the wall moves;
        // otherwise it would sink along and be switched off with it.
        orbit::Tweens::Complete(WallMoney->transform());
        WallMoney->transform()->SetParent(nullptr, true);
    }
    orbit::Tweens::Complete(transform());
    orbit::Ref<FinWall> self(this);
    orbit::Tweens::MoveY(transform(), -3.0f, 0.1f)
        .SetRelative()
        .SetEase(orbit::Ease::InBack)
        .OnComplete([self] {
            // The wall may be destroyed while the tween runs, so the Ref is tested first.
            if (!self)
                return;
            self->DropMoney();
            orbit::Haptics::Constant(0.5f, 0.1f, 0.2f);
            self->gameObject()->SetActive(false);
        });
}

// Moves to world height 1, unlike the wall's drop, which is relative to where it stands.
void FinWall::DropMoney() {
    if (!WallMoney)
        return;
    orbit::Tweens::MoveY(WallMoney->transform(), 1.0f, 0.1f);
    // A money object that is a pickup only becomes one once it lies on the track.
    if (auto* trigger = WallMoney->GetComponent<orbit::Collider>())
        trigger->SetEnabled(true);
}

void FinWall::Interact() {
    if (auto* collider = GetComponent<orbit::Collider>())
        collider->SetEnabled(false);
    PlayerController* player = EX_GameManager::Instance()->player.get();
    if (player) {
        // A kinematic body is no longer moved by forces or collisions, so the ship stays at the
        // wall until the win.
        if (player->playerRb)
            player->playerRb->isKinematic = true;
        player->canShoot = false;
        ParticleManager* particles = ParticleManager::Instance();
        if (particles->ObstacleHitParticle) {
            const orbit::Vector3 p = player->transform()->position();
            particles->InsParticle(particles->ObstacleHitParticle.get(), {p.x, 2, p.z}, 2.0f);
        }
    }
    orbit::Haptics::Constant(0.5f, 0.1f, 0.2f);
    orbit::Audio::Play(orbit::SoundId::Crash);
    EX_GameManager::Instance()->FlashDamage();
    EX_CameraManager::Instance()->CamShake(0.3f, 0.2f, 40, 90);
    if (Wall) {
        orbit::Tweens::Complete(Wall.get());
        orbit::Tweens::ShakeRotation(Wall.get(), 0.5f, 5.0f, 40, 90.0f, true);
    }
    // The callback captures nothing, so the win does not depend on this wall still existing.
    EX_TimeManager::CallAfter(kWinDelay, [] { EX_GameManager::Instance()->Win(); });
}

void FinWall::fields(orbit::FieldVisitor& v) {
    v("_wallHealth", _wallHealth);
    v("WallHealthText", WallHealthText);
    v("WallMoney", WallMoney);
    v("Wall", Wall);
    v("Armor", Armor);
    v("Cracks", Cracks);
    // Writing through this property also updates the label, which writing to the `_wallHealth`
    // field does not.
    v.Property<float>(
        "WallHealth", [this] { return WallHealth(); }, [this](float h) { SetWallHealth(h); });
}

void FinWall::methods(orbit::MethodVisitor& m) {
    m("Hit", this, &FinWall::Hit);
    m("Interact", this, &FinWall::Interact);
}
