#pragma once
// The generic base of the screen interface: the level labels, the level-complete, game-over,
// revive and planet-unlocked panels, the haptics and sound toggles, the buttons that reload the
// scene, the level-design jumps and the keyboard debug keys. The bodies are in UIManagerImpl.h,
// instantiated once for the game's EX_UIManager.

#include <vector>

#include "framework/Singleton.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

template <class T>
class UIManager : public Singleton<T> {
public:
    // The id of the revive countdown tween, by which revive and skip stop it.
    static constexpr int kReviveTweenId = 1;

    orbit::Ref<orbit::GameObject> revivePanel;
    orbit::Ref<orbit::Image> fillbar;
    orbit::Ref<orbit::GameObject> gameOverPanel;
    orbit::Ref<orbit::GameObject> levelCompletePanel;
    orbit::Ref<orbit::Text> levelCollectedMoneyText;
    orbit::Ref<orbit::GameObject> playButton;
    std::vector<orbit::Ref<orbit::Text>> levelTxts;
    orbit::Ref<orbit::GameObject> confetti;
    orbit::Ref<orbit::Slider> progressionSlider;
    orbit::Ref<orbit::Transform> Incrementals;
    orbit::Ref<orbit::GameObject> nextLevelButton;
    orbit::Ref<orbit::GameObject> cntIncButton;
    orbit::Ref<orbit::GameObject> reward;
    std::vector<orbit::Ref<orbit::GameObject>> RewardIcons;
    orbit::Ref<orbit::GameObject> PlanetUnlockedPanel;
    orbit::Ref<orbit::GameObject> playUi;
    std::vector<orbit::Ref<orbit::GameObject>> HapticButtonUIs;  // [0] off look, [1] on look
    std::vector<orbit::Ref<orbit::GameObject>> SoundButtonUIs;

    std::vector<orbit::Ref<orbit::GameObject>> PlanetIcons;

    void Start() override;
    void Update() override;

    void SetLevelNumber();
    void ConfettiEnable();
    void ShowLevelCompletePanel(int value);
    void ShowGameOverPanel();
    void ShowPlanetUnlockedPanel();
    void ShowReward();
    void ShowRevivePanel();
    void HideRevivePanel();
    virtual void ReviveButton();
    void SkipButton();
    void HapticButton();
    void SoundButton();
    virtual void NextLevelButton();
    virtual void ReplayButton();
    void HomeButton();
    virtual void PlayButton();
    void NextLevelButtonForLevelDesign();
    void PreviousLevelButtonForLevelDesign();
    void UpdateProgressBar(float player, float finish);

    void fields(orbit::FieldVisitor& v) override;
    void methods(orbit::MethodVisitor& m) override;

private:
    void SetHaptic();
    void SetSound();
    static void ReloadScene();
};
