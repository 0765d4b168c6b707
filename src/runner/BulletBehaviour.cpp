#include "runner/BulletBehaviour.h"

#include "framework/IDamageable.h"
#include "framework/Keys.h"
#include "framework/ObjectPool.h"
#include "framework/ParticleManager.h"
#include "platform/core/Time.h"
#include "platform/haptics/Haptics.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/Store.h"
#include "runner/PlayerStatManager.h"

void BulletBehaviour::OnEnable() {
    // The pool activates a copy before placing it, so this is the reset pose's forward (+z):
    // the bullet flies down the track whatever the ship's tilt.
    bulletRb = GetComponent<orbit::Rigidbody>();
    if (bulletRb)
        bulletRb->SetVelocity(transform()->forward() * bulletSpeed);
    destroyTimer = PlayerStatManager::Instance()->BulletRange();
    isHit = false;
    if (bulletCollider)
        bulletCollider->SetEnabled(true);
    for (const auto& look : BulletList) {
        if (look)
            look->SetActive(false);
    }
    const int ship = orbit::Store::Current().GetInt(Keys::ShipIndex, Keys::ShipIndexDefault);
    if (ship >= 0 && ship < int(BulletList.size()) && BulletList[ship])
        BulletList[ship]->SetActive(true);
    else if (!BulletList.empty())
        orbit::Log::Warning("[BulletBehaviour] no bullet look for ship index " +
                            std::to_string(ship));
}

void BulletBehaviour::Update() {
    if (isHit)
        return;
    destroyTimer -= orbit::Time::deltaTime;
    if (destroyTimer <= 0)
        BackToPool();
}

void BulletBehaviour::BackToPool() {
    if (bulletCollider)
        bulletCollider->SetEnabled(false);
    ObjectPool::Instance()->ReturnToPool(gameObject(), 0);
}

void BulletBehaviour::OnTriggerEnter(orbit::Collider& other) {
    if (isHit)
        return;
    orbit::GameObject* target = other.gameObject();
    auto* damageable = target->GetComponent<IDamageable>();
    if (!damageable || target->CompareTag("Obstacle"))
        return;
    isHit = true;
    if (bulletCollider)
        bulletCollider->SetEnabled(false);
    damageable->Hit(Damage);
    ParticleManager* particles = ParticleManager::Instance();
    if (particles->BulletHitParticle) {
        particles->InsParticle(particles->BulletHitParticle.get(),
                               transform()->position() + orbit::Vector3(0, 0, -1), 2.0f);
    }
    orbit::Haptics::Play(orbit::HapticPreset::Selection);
    ObjectPool::Instance()->ReturnToPool(gameObject(), 0);
}

void BulletBehaviour::fields(orbit::FieldVisitor& v) {
    v("bulletSpeed", bulletSpeed);
    v("bulletCollider", bulletCollider);
    v("bulletRb", bulletRb);
    v("destroyTimer", destroyTimer);
    v("isHit", isHit);
    v("Damage", Damage);
    v("BulletList", BulletList);
}
