#pragma once
// Picks the look of a sliding hazard (wall, spike or saw) and slides it from one side of the
// track to the other and back for ever, starting on a random side after a short random wait.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class ObstacleRL : public orbit::Component {
    ORBIT_COMPONENT(ObstacleRL)
public:
    bool Wall = false;
    bool Spike = false;
    bool Saw = false;
    orbit::Ref<orbit::GameObject> WallObs;
    orbit::Ref<orbit::GameObject> SpikeObs;
    orbit::Ref<orbit::GameObject> SawObs;
    orbit::Ref<orbit::GameObject> SelectedObstacle;  // the look that moves

    static constexpr float kSide = 3;       // local x of either side
    static constexpr float kCrossTime = 4;  // seconds from one side to the other

    void Start() override;

    void fields(orbit::FieldVisitor& v) override;
};
