#pragma once
// Sets the frame rate and anchors every "call after N seconds" of the game: a tween of this
// object's x position to 0 whose completion runs the call. The object sits at x = 0, so the
// tween moves nothing and only measures time, on the tweening clock (held at time scale 0).

#include <functional>

#include "framework/Singleton.h"

class EX_TimeManager : public Singleton<EX_TimeManager> {
    ORBIT_COMPONENT(EX_TimeManager)
public:
    void Awake() override;
    void Update() override {}

    // Runs `call` after `seconds` of scaled time; nothing cancels it, and it dies with the scene.
    static void CallAfter(float seconds, std::function<void()> call);
};
