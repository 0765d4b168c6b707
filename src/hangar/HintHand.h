#pragma once
// A hint: a hand that presses, travels along a path of screen points and lifts, again and again,
// until it is stopped. The path is in screen fractions (0..1, origin at the bottom left, as the
// console's touch takes them), mapped onto the rect of the hand's parent, which is expected to
// stretch over the whole screen. Reused wherever a gesture wants showing (drag, steer, launch).

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class HintHand : public orbit::Component {
    ORBIT_COMPONENT(HintHand)
public:
    float SecondsPerLeg = 0.9f;  // travel time from one point of the path to the next
    float PressSeconds = 0.25f;  // the hand's press before and lift after the travel
    float PressScale = 0.8f;     // the hand's scale while pressed

    // Shows the hand going along `points` (two or more), from the first to the last.
    void Play(const std::vector<orbit::Vector2>& points);
    // Hides the hand.
    void Stop();
    bool playing() const { return playing_; }

    void Update() override;

    void fields(orbit::FieldVisitor& v) override;
    void methods(orbit::MethodVisitor& m) override;

private:
    void Place(float cycleTime);

    std::vector<orbit::Vector2> points_;
    float time_ = 0;
    bool playing_ = false;
};
