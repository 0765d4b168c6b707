/*
 * Runs one pooled bullet from activation to its return. OnEnable resets what an earlier flight
 * left behind and sets the velocity, flight time and look; physics then carries the bullet while
 * Update counts the time down. Running out of time or hitting a damageable piece switches the
 * collider off and hands the object back to the pool.
 */
#include "runner/BulletBehaviour.h"

#include <algorithm>
#include <cmath>
#include "framework/IDamageable.h"
#include "framework/IHitMovement.h"
#include "framework/Keys.h"
#include "framework/ObjectPool.h"
#include "framework/ParticleManager.h"

#include "platform/core/Time.h"
#include "platform/haptics/Haptics.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/TrailRenderer.h"
#include "platform/store/Store.h"
#include "runner/PlayerStatManager.h"

void BulletBehaviour::OnEnable() {
    // The pool activates a copy before placing it, so this is the reset pose's forward (+z):
    // the bullet flies down the track whatever the ship's tilt.
    bulletRb = GetComponent<orbit::Rigidbody>();
    if (bulletRb)
        bulletRb->SetVelocity(transform()->forward() * bulletSpeed);
    // Range is flight time, so distance depends on speed too: 2 seconds at 40 units per second is
    // 80 units.
    destroyTimer = PlayerStatManager::Instance()->BulletRange();
    isHit = false;
    if (bulletCollider)
        bulletCollider->SetEnabled(true);
    // A reused bullet may still show the look of another ship, so all are switched off before one
    // is chosen.
    for (const auto& look : BulletList) {
        if (look)
            look->SetActive(false);
    }
    power = Power(PlayerStatManager::Instance()->GateFireRateValue, PowerFullAt);
    const int ship = orbit::Store::Current().GetInt(Keys::ShipIndex, Keys::ShipIndexDefault);
    if (ship >= 0 && ship < int(BulletList.size()) && BulletList[ship]) {
        BulletList[ship]->SetActive(true);
        BulletList[ship]->transform()->SetLocalScale(orbit::Vector3(1 + 0.8f * power));
    } else if (!BulletList.empty()) {
        orbit::Log::Warning("[BulletBehaviour] no bullet look for ship index " +
                            std::to_string(ship));
    }
    if (bulletTrail) {
        // At power 0.5 the trail lasts 0.09 seconds and starts 0.27 wide.
        bulletTrail->time = 0.04f + 0.1f * power;
        bulletTrail->startWidth = 0.12f + 0.3f * power;
        bulletTrail->startColor = orbit::Mathf::Lerp(TrailColor, PowerColor, power);
        orbit::Color end = bulletTrail->startColor;
        // Same colour with no alpha, so the trail fades out along its length.
        end.a = 0;
        bulletTrail->endColor = end;
    }
}

float BulletBehaviour::Power(float gateTotal, float fullAt) {
    // Returning here also keeps the logarithm below from dividing by zero.
    if (gateTotal <= 0 || fullAt <= 0)
        return 0;
    // Logarithmic, so early gates count most: with fullAt at 120, a total of 10 gives ln 11 / ln
    // 121 = 0.5. Totals past fullAt stay at 1.
    return std::min(std::log1p(gateTotal) / std::log1p(fullAt), 1.0f);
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
    // Returns before isHit is set, so the bullet flies on and can still hit something else.
    if (!damageable || target->CompareTag("Obstacle"))
        return;
    if (auto* mover = target->GetComponent<IHitMovement>(); mover && mover->HasHitMovement())
        mover->Hit();
    // Set before the damage is dealt, so another contact arriving during or after it is ignored
    // and one bullet damages one piece.
    isHit = true;
    if (bulletCollider)
        bulletCollider->SetEnabled(false);
    damageable->Hit(Damage);
    ParticleManager* particles = ParticleManager::Instance();
    if (particles->BulletHitParticle) {
        // One unit back along z, on the side the bullet came from when it flies toward +z.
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
    v("bulletTrail", bulletTrail);
    v("TrailColor", TrailColor);
    v("PowerColor", PowerColor);
    v("PowerFullAt", PowerFullAt);
    v("power", power);
}
