#pragma once
// Keeps a UI object stretched over the screen's safe area (see Screen::safeArea) rather than the
// whole screen, so the HUD inside it stays clear of a notch and rounded corners. It belongs on a
// direct child of a screen canvas; it follows the safe area whenever the screen changes.

#include "platform/core/Component.h"
#include "platform/input/Screen.h"

namespace orbit {

class SafeArea : public Component {
    ORBIT_COMPONENT(SafeArea)
public:
    void Awake() override;
    void LateUpdate() override;

private:
    void Fit();
    ScreenRect fitted_{-1, -1, -1, -1};
    ScreenRect fittedIn_{-1, -1, -1, -1};
};

}  // namespace orbit
