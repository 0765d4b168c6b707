#pragma once
// A pooled bullet: flies straight ahead at a fixed speed for the ship's bullet range (seconds)
// and deals its damage to the first damageable piece it touches, then goes back to the pool.
// Pieces tagged "Obstacle" and objects that take no damage are flown through.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace orbit {
class BoxCollider;
class Rigidbody;
}  // namespace orbit

class BulletBehaviour : public orbit::Component {
    ORBIT_COMPONENT(BulletBehaviour)
public:
    float bulletSpeed = 40;                         // units per second
    orbit::Ref<orbit::BoxCollider> bulletCollider;  // the trigger; off once the bullet is spent
    orbit::Ref<orbit::Rigidbody> bulletRb;          // found on every activation
    float destroyTimer = 0;                         // seconds of flight left
    bool isHit = false;                             // spent on a hit
    float Damage = 0;                               // written by the shot
    std::vector<orbit::Ref<orbit::GameObject>> BulletList;  // one look per ship index

    void OnEnable() override;
    void Update() override;
    void OnTriggerEnter(orbit::Collider& other) override;

    void fields(orbit::FieldVisitor& v) override;

private:
    void BackToPool();
};
