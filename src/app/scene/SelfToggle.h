#pragma once
// Lets a button hide or show its own object: bound next to a handler, it makes a one-shot
// control (the run's start prompt) disappear when pressed.

#include "platform/core/GameObject.h"

class SelfToggle : public orbit::Component {
    ORBIT_COMPONENT(SelfToggle)
public:
    void Hide() { gameObject()->SetActive(false); }
    void Show() { gameObject()->SetActive(true); }
    void methods(orbit::MethodVisitor& m) override {
        m("Hide", this, &SelfToggle::Hide);
        m("Show", this, &SelfToggle::Show);
    }
};
