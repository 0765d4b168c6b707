#pragma once
// A pooled bullet: flies straight ahead at a fixed speed for the ship's bullet range (seconds)
// and deals its damage to the first damageable piece it touches, then goes back to the pool.
// Pieces tagged "Obstacle" and objects that take no damage are flown through.
//
// A bullet shows the ship's fire rate: the more the run's fire-rate gates have added, the bigger
// the bullet, and the longer, wider and bluer (the fire-rate colour) its trail.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace orbit {
class BoxCollider;
class Rigidbody;
class TrailRenderer;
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
    orbit::Ref<orbit::TrailRenderer> bulletTrail;
    orbit::Color TrailColor{1, 0.9f, 0.55f, 0.7f};    // the trail at no fire-rate bonus
    orbit::Color PowerColor{0.23f, 0.65f, 1, 0.95f};  // and at full power
    float PowerFullAt = 120;  // the fire-rate gate total at which bullets look their strongest
    float power = 0;          // 0..1, from the gate total when the bullet was fired

    // How strong a bullet looks for a fire-rate gate total: 0 at none, rising quickly for the
    // first gates and reaching 1 at `fullAt`.
    static float Power(float gateTotal, float fullAt);

    void OnEnable() override;
    void Update() override;
    void OnTriggerEnter(orbit::Collider& other) override;

    void fields(orbit::FieldVisitor& v) override;

private:
    void BackToPool();
};
