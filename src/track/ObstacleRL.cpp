/*
 * Does all its work in Start: it switches the look objects by their flags, then puts the chosen
 * one on a random side and leaves an endless tween to move it.
 */
#include "track/ObstacleRL.h"

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/tween/Tweens.h"

void ObstacleRL::Start() {
    // When several flags are set, Wall goes before Spike and Spike before Saw.
    SelectedObstacle = Wall ? WallObs : Spike ? SpikeObs : SawObs;
    if (WallObs)
        WallObs->SetActive(Wall);
    if (SpikeObs)
        SpikeObs->SetActive(Spike);
    if (SawObs)
        SawObs->SetActive(Saw);
    const int side = orbit::Random::Range(0, 2);
    const float wait = orbit::Random::Range(0.2f, 1.0f);
    if (!SelectedObstacle) {
        orbit::Log::Warning("[ObstacleRL] '" + gameObject()->path() +
                            "' has no object for its selected look");
        return;
    }
    orbit::Transform* t = SelectedObstacle->transform();
    // Side 1 starts at x -3 and crosses to 3; side 0 does the reverse.
    const float from = side == 1 ? -kSide : kSide;
    t->SetLocalPosition({from, 0, 0});
    orbit::Tweens::LocalMoveX(t, -from, kCrossTime)
        .SetEase(orbit::Ease::InOutQuad)
        .SetLoops(-1, orbit::LoopType::Yoyo)
        .SetDelay(wait);
}

void ObstacleRL::fields(orbit::FieldVisitor& v) {
    v("Wall", Wall);
    v("Spike", Spike);
    v("Saw", Saw);
    v("WallObs", WallObs);
    v("SpikeObs", SpikeObs);
    v("SawObs", SawObs);
    v("SelectedObstacle", SelectedObstacle);
}
