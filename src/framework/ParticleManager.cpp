/*
 * Plays a one-shot effect: a copy of the template comes from the object pool, its particle system
 * starts if it has one, and the copy is handed back with a delay, so callers keep no reference to
 * it.
 */
#include "framework/ParticleManager.h"

#include "framework/ObjectPool.h"
#include "platform/render/ParticleSystem.h"

void ParticleManager::InsParticle(orbit::GameObject* particle, const orbit::Vector3& position,
                                  float destroyTime) {
    ObjectPool* pool = ObjectPool::Instance();
    orbit::GameObject* copy =
        pool->GetPooledObject(particle, position, orbit::Quaternion(1, 0, 0, 0), nullptr);
    if (!copy)
        return;
    if (auto* system = copy->GetComponent<orbit::ParticleSystem>())
        system->Play();
    // The copy is scheduled for return even without a particle system; otherwise it would stay out
    // of the pool.
    pool->ReturnToPool(copy, destroyTime);
}

void ParticleManager::fields(orbit::FieldVisitor& v) {
    v("ObstacleHitParticle", ObstacleHitParticle);
    v("BulletHitParticle", BulletHitParticle);
    v("MoneyCollectParticle", MoneyCollectParticle);
    v("MergeParticle", MergeParticle);
    v("EvolveParticle", EvolveParticle);
}
