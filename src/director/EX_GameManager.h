#pragma once
// The game director: switches between the hangar, the run and the level-end flight, starts the
// run and the flight, ends the level with a win or a loss and reports it, and keeps the run's
// display (bullet icons, fuel, cargo and height bars) up to date.
//
// Sections of the implementation: EX_GameManager.cpp (start-up, scene switches, start, win and
// lose, stages, ragdolls) and EX_GameManagerHud.cpp (the run's display and the flights of what
// the ship collects).

#include <vector>

#include "framework/GameManager.h"
#include "platform/core/Event.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class PlayerController;
class IdleSceneController;
class LevelEnd;
class EndMoney;

class EX_GameManager : public GameManager<EX_GameManager> {
    ORBIT_COMPONENT(EX_GameManager)
public:
    int stageCount = 1;  // stages of the level; nothing in a level advances them
    orbit::Ref<LevelEnd> levelEnd;
    orbit::Ref<PlayerController> player;
    orbit::Ref<IdleSceneController> idleSceneController;  // the hangar registers itself
    orbit::Ref<orbit::GameObject> Banner;
    std::vector<orbit::Ref<orbit::GameObject>> IdleSceneObjects;
    std::vector<orbit::Ref<orbit::GameObject>> RunnerSceneObjects;
    std::vector<orbit::Ref<orbit::GameObject>> LevelEndSceneObjects;
    orbit::Ref<orbit::GameObject> BlackImage;
    orbit::Ref<orbit::Transform> BlackImageMask;
    orbit::Ref<orbit::GameObject> HangarBtn;

    // The run's display.
    std::vector<orbit::Ref<orbit::GameObject>> Bullets;
    orbit::Ref<orbit::GameObject> FuelBar;
    orbit::Ref<orbit::Image> FuelBarSlider;
    orbit::Ref<orbit::Text> RemainingFuelText;
    orbit::Ref<orbit::Image> FuelBarSlider_End;
    orbit::Ref<orbit::Text> RemainingFuelEndText;
    orbit::Ref<orbit::GameObject> CapacityBar;
    orbit::Ref<orbit::Image> CapacityBarSlider;
    orbit::Ref<orbit::Text> RemainingCapacityText;
    orbit::Ref<orbit::Transform> ScoreBarSlider;
    orbit::Ref<orbit::Text> ScoreBarText;
    orbit::Ref<orbit::Text> ReqFuelText;
    std::vector<orbit::Ref<orbit::GameObject>> MoneyIcons;
    // Feedback over the run: the stat a flown gate gave, big, and a flash over the whole view.
    orbit::Ref<orbit::GameObject> GatePassPop;  // children: Icon (Image), Label (Text)
    orbit::Ref<orbit::Image> ScreenFlash;

    orbit::Ref<orbit::ParticleSystem> BoostParticle;
    // Raised when the run starts; planets add themselves.
    orbit::Event SetCollectablesHealth;

    void Start() override;
    void Update() override;

    void ShowRunnerScene();
    void ShowIdleScene();
    void ShowLevelEndScene();
    void StartGame();
    void StartEndGame();
    void Win() override;
    void Lose() override;
    void Perfect() override;
    void NextStage();
    void CharacterRagdoll(orbit::Transform* characterParent);
    void CharacterUnRagdoll(orbit::Transform* characterParent);

    // The run's display and pickups (EX_GameManagerHud.cpp).
    void SetBulletUI();
    void SetFuelBar();
    void SetCapacityBar();
    void SetScoreBar();
    void SetScoreBarMoneyIcons();
    void SetEndSkybox();
    void DropPlanetCell(orbit::GameObject* cell, bool SpawnNew, float capacity);
    void CollectFuel(orbit::Transform* fuel, float FuelAmount);
    void CollectEndMoney(EndMoney* money);
    // A flown gate: `text` ("+12 FIRE RATE") pops up over the ship in the stat's colour with its
    // icon, the view flashes that colour and the ship pulses.
    void ShowGatePass(const std::string& text, const orbit::Color& color, orbit::Sprite icon);
    // The ship was hurt: a red flash.
    void FlashDamage();

    int currentStage() const { return currentStageIndex; }

    void fields(orbit::FieldVisitor& v) override;
    void methods(orbit::MethodVisitor& m) override;

private:
    void Iris(void (EX_GameManager::*switchGroups)());
    void SwitchToRunner();
    void SwitchToIdle();

    int currentStageIndex = 0;
    orbit::Vector3 popHome_{0, 0, 0};
    bool popHomeSet_ = false;
};
