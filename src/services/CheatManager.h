#pragma once
// The hidden developer panel: opened by tapping the invisible left and right areas in the order
// of PanelCode (or with the key C), it freezes the game and offers money, level jumps, a wipe of
// all progress, the stored advertising switch and an invisible speed button. It also holds the
// speed mode the ship's movement reads (toggled with Z or the speed button).

#include <string>
#include <vector>

#include "framework/Singleton.h"

class CheatManager : public Singleton<CheatManager> {
    ORBIT_COMPONENT(CheatManager)
public:
    // The last taps, oldest first, each "L" or "R"; at most kTapMemory after any tap.
    std::vector<std::string> CurrentCheatText;
    // The letters L and R, no separators; a code longer than kTapMemory can never match.
    std::string PanelCode;
    orbit::Ref<orbit::GameObject> CheatPanel;
    orbit::Ref<orbit::GameObject> Buttons;  // the invisible tap areas
    orbit::Ref<orbit::GameObject> SpeedONOFFButton;
    orbit::Ref<orbit::GameObject> AdsONOFFButton;
    orbit::Ref<orbit::GameObject> SpeedButton;
    bool speedMode = false;

    static constexpr size_t kTapMemory = 6;

    void Start() override;
    void Update() override;

    void AddLeft() { AddTap("L"); }
    void AddRight() { AddTap("R"); }
    void OpenCheatPanel();
    void CloseCheatPanel();
    void CloseCheatButtons();
    void ResetGame();
    void AddMoney();
    void NextLevel();
    void PrevLevel();
    void ShowSpeedButton();
    void SetSpeedMode() { speedMode = !speedMode; }
    void ShowAds();

    void fields(orbit::FieldVisitor& v) override;
    void methods(orbit::MethodVisitor& m) override;

private:
    void AddTap(const char* side);
    void ShowSpeedButtonState(bool shown);
    void MakeSpeedButtonTransparent();
};
