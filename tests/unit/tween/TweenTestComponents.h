#pragma once
// Small components the tween tests drive: one that runs a function in its next Update, and
// stand-ins for UI graphics (a public colour; fill behind accessors).

#include <functional>
#include <utility>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace tweentest {

class TweenTestUpdater : public orbit::Component {
    ORBIT_COMPONENT(TweenTestUpdater)
public:
    std::function<void()> next;
    int calls = 0;

    void Update() override {
        if (next)
            std::exchange(next, nullptr)();
    }
    void Count() { ++calls; }
};

class TweenTestGraphic : public orbit::Component {
    ORBIT_COMPONENT(TweenTestGraphic)
public:
    orbit::Color color = orbit::Color::white();

    float fillAmount() const { return fill_; }
    void SetFillAmount(float f) { fill_ = f < 0 ? 0 : (f > 1 ? 1 : f); }

private:
    float fill_ = 1.0f;
};

}  // namespace tweentest
