#pragma once
// Shown when no level order named a level that loads: without a track the run would never end,
// so the run cannot start and the player is told why, with a way back to the hangar.

#include "framework/Singleton.h"

class NoLevelPanel : public Singleton<NoLevelPanel> {
    ORBIT_COMPONENT(NoLevelPanel)
public:
    orbit::Ref<orbit::GameObject> Panel;

    void Start() override;
    // Shows the panel when there is no level; true when it did.
    bool ShowIfNoLevel();
    // The panel's button: hides it and opens the hangar.
    void Back();

    void fields(orbit::FieldVisitor& v) override { v("Panel", Panel); }
    void methods(orbit::MethodVisitor& m) override {
        m("ShowIfNoLevel", this, &NoLevelPanel::ShowIfNoLevel);
        m("Back", this, &NoLevelPanel::Back);
    }
};
