#pragma once
// The first-run hints, shown with the hangar's hand. On a fresh install the hand drags along
// the steering band while the run goes on, until the player has steered; after the first launch
// it presses and holds until the player has held a finger long enough to see the boost. Each
// hint fades once followed and is stored ("HintSteerDone", "HintBoostDone") so it never comes
// back; a run or a climb that ends before the player did it shows the hint again next time.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class HintHand;

class FirstRunHints : public orbit::Component {
    ORBIT_COMPONENT(FirstRunHints)
public:
    orbit::Ref<HintHand> SteerHint;
    orbit::Ref<HintHand> BoostHint;
    // The steering swipe in screen fractions (0..1, origin bottom left), and the held press.
    std::vector<orbit::Vector2> SteerPath{{0.3f, 0.27f}, {0.7f, 0.27f}, {0.3f, 0.27f}};
    orbit::Vector2 BoostPoint{0.27f, 0.3f};
    float SteerDoneWidth = 0.1f;    // sideways finger travel, in screen widths, that is a steer
    float BoostDoneSeconds = 0.5f;  // a finger held this long in the climb has boosted
    float FadeSeconds = 0.4f;       // the hand's fade once the player has done it

    void Update() override;

    void fields(orbit::FieldVisitor& v) override;

private:
    void UpdateSteer();
    void UpdateBoost();

    float steered_ = 0;  // sideways finger travel in this run, in screen widths
    float held_ = 0;     // seconds the finger has been held without a break in the climb
};
