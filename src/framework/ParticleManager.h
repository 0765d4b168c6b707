#pragma once
// The game's particle effects: plays a pooled copy of a template at a point and takes it back
// after a given time.

#include "framework/Singleton.h"

class ParticleManager : public Singleton<ParticleManager> {
    ORBIT_COMPONENT(ParticleManager)
public:
    orbit::Ref<orbit::GameObject> ObstacleHitParticle;
    orbit::Ref<orbit::GameObject> BulletHitParticle;
    orbit::Ref<orbit::GameObject> MoneyCollectParticle;
    orbit::Ref<orbit::GameObject> MergeParticle;
    orbit::Ref<orbit::GameObject> EvolveParticle;

    void InsParticle(orbit::GameObject* particle, const orbit::Vector3& position,
                     float destroyTime);

    void fields(orbit::FieldVisitor& v) override;
};

// Two effect components without behaviour, which scenes may carry.
class EX_ParticleManager : public orbit::Component {
    ORBIT_COMPONENT(EX_ParticleManager)
};
class PEDestoryTimed : public orbit::Component {
    ORBIT_COMPONENT(PEDestoryTimed)
};
