/*
 * Asks for 60 frames a second on waking and runs delayed calls as tween completions; without an
 * instance a call is dropped.
 */
#include "director/EX_TimeManager.h"

#include "platform/core/Time.h"
#include "platform/tween/Tweens.h"

void EX_TimeManager::Awake() {
    orbit::Time::targetFrameRate = 60;
}

void EX_TimeManager::CallAfter(float seconds, std::function<void()> call) {
    EX_TimeManager* anchor = Instance();
    if (!anchor)
        return;
    orbit::Tweens::MoveX(anchor->transform(), 0.0f, seconds).OnComplete(std::move(call));
}
