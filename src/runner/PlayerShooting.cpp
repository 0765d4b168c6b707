// The ship's guns: the shot timer and one shot from the gun slot whose turn it is.

#include <algorithm>

#include "director/EX_GameManager.h"
#include "director/EX_TimeManager.h"
#include "framework/Keys.h"
#include "framework/ObjectPool.h"
#include "framework/StoredList.h"
#include "platform/audio/Audio.h"
#include "platform/core/Time.h"
#include "platform/render/ParticleSystem.h"
#include "platform/store/Store.h"
#include "platform/tween/Tweens.h"
#include "runner/BulletBehaviour.h"
#include "runner/PlayerController.h"
#include "runner/PlayerStatManager.h"

void PlayerController::ShotTimer() {
    // One shot at most per frame; the overshoot past 1 is dropped, so the real interval is
    // 1 / rate rounded up to whole frames.
    if (shootTimer >= 1) {
        Fire();
        shootTimer = 0;
    }
    shootTimer += orbit::Time::deltaTime * PlayerStatManager::Instance()->BulletRate();
}

namespace {

// The gem level in a gun slot, as the store holds it at this shot so a refit shows at once.
int GunSlotLevel(int slot) {
    const std::vector<std::int32_t>& slots = StoredList::CurrentSlotLevels();
    if (slot < 0 || slot >= int(slots.size())) {
        orbit::Log::Warning("[PlayerController] \"GemsInSlot\" has no gun slot " +
                            std::to_string(slot) + "; firing as from an empty slot");
        return 0;
    }
    return slots[slot];
}

}  // namespace

void PlayerController::Fire() {
    const float rate = PlayerStatManager::Instance()->BulletRate();
    if (!BulletTemplate || !BulletSpawnPos) {
        orbit::Log::Error(
            "[PlayerController] cannot fire: BulletTemplate or BulletSpawnPos is "
            "not set");
        return;
    }
    orbit::GameObject* bullet = ObjectPool::Instance()->GetPooledObject(
        BulletTemplate.get(), BulletSpawnPos->transform()->position(),
        orbit::Quaternion(1, 0, 0, 0), nullptr);
    if (!bullet)
        return;
    if (auto* behaviour = bullet->GetComponent<BulletBehaviour>())
        behaviour->Damage = float(std::max(GunSlotLevel(BulletIndex), 0)) + 1.0f;
    orbit::Audio::Play(orbit::SoundId::Shot);
    if (MuzzleFlash)
        MuzzleFlash->Emit(3);

    EX_GameManager* gm = EX_GameManager::Instance();
    if (BulletIndex >= 0 && BulletIndex < int(gm->Bullets.size()) && gm->Bullets[BulletIndex]) {
        orbit::Transform* icon = gm->Bullets[BulletIndex]->transform();
        orbit::Tweens::Complete(icon);
        orbit::Tweens::Scale(icon, orbit::Vector3(0.1f), (1 / rate) * 0.15f)
            .SetRelative()
            .SetLoops(2, orbit::LoopType::Yoyo);
    }
    BulletIndex = (BulletIndex + 1) % kGunCount;
    EX_TimeManager::CallAfter((1 / rate) * 0.3f, [] { EX_GameManager::Instance()->SetBulletUI(); });
}
