#pragma once
// A hint: a hand that presses, travels along a path of screen points and lifts, again and again,
// until it is stopped. The path is in screen fractions (0..1, origin at the bottom left, as the
// console's touch takes them), mapped onto the rect of the hand's parent, which is expected to
// stretch over the whole screen. Reused wherever a gesture wants showing (drag, steer, launch).
// A caption, when set, shows and fades with the hand and stays where the scene put it.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/Graphic.h"

class HintHand : public orbit::Component {
    ORBIT_COMPONENT(HintHand)
public:
    float SecondsPerLeg = 0.9f;             // travel time from one point of the path to the next
    float PressSeconds = 0.25f;             // the hand's press before and lift after the travel
    float PressScale = 0.8f;                // the hand's scale while pressed
    orbit::Ref<orbit::GameObject> Caption;  // optional words beside the gesture

    // Shows the hand going along `points` (two or more), from the first to the last. A path of
    // one point repeated is a press held in place.
    void Play(const std::vector<orbit::Vector2>& points);
    // Hides the hand at once.
    void Stop();
    // Lets the hand go on moving while it fades out over `seconds`, then hides it: the player
    // has done what it showed.
    void FadeOut(float seconds);
    bool playing() const { return playing_; }
    bool fading() const { return fadeSeconds_ > 0; }

    void Update() override;

    void fields(orbit::FieldVisitor& v) override;
    void methods(orbit::MethodVisitor& m) override;

private:
    void Place(float cycleTime);
    void SetCaption(bool shown);
    // Every graphic of the hand and the caption at `fraction` of its own alpha.
    void SetAlpha(float fraction);

    std::vector<orbit::Vector2> points_;
    float time_ = 0;
    bool playing_ = false;
    float fadeSeconds_ = 0;  // the length of a running fade; 0 while none runs
    float fadeLeft_ = 0;
    struct Faded {
        orbit::Ref<orbit::Graphic> graphic;
        float alpha;
    };
    std::vector<Faded> faded_;  // the graphics and the alphas they had when the fade began
};
