#pragma once
// The developer cheat panel. For now: opening and closing the panel (which freezes and thaws
// the game), hiding the developer buttons when the run starts, and the speed mode the ship
// reads (toggled with Z). The tap code, the panel's controls and its stored switches come with
// the cheat panel itself.

#include "framework/Singleton.h"

class CheatManager : public Singleton<CheatManager> {
    ORBIT_COMPONENT(CheatManager)
public:
    orbit::Ref<orbit::GameObject> CheatPanel;
    orbit::Ref<orbit::GameObject> Buttons;
    bool speedMode = false;

    void Start() override;
    void Update() override;
    void OpenCheatPanel();
    void CloseCheatPanel();
    void CloseCheatButtons();
    void SetSpeedMode() { speedMode = !speedMode; }

    void fields(orbit::FieldVisitor& v) override;
    void methods(orbit::MethodVisitor& m) override;
};
