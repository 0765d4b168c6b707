/*
 * Runs a level by swapping lists of scene objects and by guarding its outcome through the shared
 * state. Start leaves the hangar open or goes straight to the run; later swaps between the two
 * pass through the iris. StartGame sets the Play state that the progress bar waits for, and Win
 * and Lose both turn away once the state is already one of theirs. Work that finishes later holds
 * Ref handles and tests them again, since objects may be gone by then.
 */
#include "director/EX_GameManager.h"

#include <algorithm>

#include "director/EX_CameraManager.h"
#include "director/EX_TimeManager.h"
#include "director/GameManagerImpl.h"
#include "director/NoLevelPanel.h"
#include "director/StageUIManager.h"
#include "framework/EndMoney.h"
#include "framework/LevelNumber.h"
#include "hangar/IdleSceneController.h"
#include "levelend/LevelEnd.h"
#include "platform/audio/Audio.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Animator.h"
#include "platform/tween/Tweens.h"
#include "runner/PlayerController.h"
#include "services/CheatManager.h"
#include "services/PublisherAnalytics.h"

// An explicit instantiation: it creates the base template's member functions in this file, so
// their definitions must be visible above this line.
template class GameManager<EX_GameManager>;

namespace {
void SetAll(const std::vector<orbit::Ref<orbit::GameObject>>& group, bool active) {
    for (const auto& go : group) {
        if (go)
            go->SetActive(active);
    }
}
// The catalogue reads the level number within its bounds, but the field stays writable (the
// console's `set`): the number sent is kept within them too, so adding one cannot overflow.
int LevelForAnalytics() {
    // Levels count from 0 here and from 1 in the reports: level 0 is sent as 1, and so is a
    // negative number.
    return std::clamp(EX_LevelManager::Instance()->currentLevelNumber, 0, LevelNumber::kMax) + 1;
}
}  // namespace

void EX_GameManager::Start() {
    // Reported when the scene starts, not when the player sets off in StartGame, so time spent in
    // the hangar falls after this event.
    PublisherAnalytics::LevelStarted(LevelForAnalytics());
    GameManager::Start();
    if (Banner)
        Banner->SetActive(false);
    // From the second level on the scene opens as it is set up, in the hangar.
    if (EX_LevelManager::Instance()->currentLevelNumber != 0)
        return;
    // The very first level skips the hangar, and without the iris: the groups are swapped
    // directly.
    SwitchToRunner();
}

void EX_GameManager::Update() {
    GameManager::Update();
    // The progress bar follows the ship from the start of the track to the finish.
    if (state == STATE::Play && player && levelEnd) {
        if (EX_UIManager* ui = EX_UIManager::Instance())
            ui->UpdateProgressBar(player->transform()->position().z,
                                  levelEnd->transform()->position().z);
    }
}

// The iris: close to black over 0.5 s, switch the groups, reopen after 0.5 s over 0.5 s.
void EX_GameManager::Iris(void (EX_GameManager::*switchGroups)()) {
    if (BlackImage)
        BlackImage->SetActive(true);
    if (!BlackImageMask) {
        (this->*switchGroups)();
        return;
    }
    // The whole iris takes 1.5 s: closing until 0.5, held shut until 1.0, open at 1.5. The manager
    // can be destroyed in that time, so both callbacks test this handle before they touch a
    // member. The groups are swapped inside the first callback because only then is the view
    // covered.
    orbit::Ref<EX_GameManager> self(this);
    orbit::Tweens::Scale(BlackImageMask.get(), 0.01f, 0.5f).OnComplete([self, switchGroups] {
        if (!self)
            return;
        (self.get()->*switchGroups)();
        if (!self->BlackImageMask)
            return;
        orbit::Tweens::Scale(self->BlackImageMask.get(), 15.0f, 0.5f)
            .SetDelay(0.5f)
            .OnComplete([self] {
                if (self && self->BlackImage)
                    self->BlackImage->SetActive(false);
            });
    });
}

void EX_GameManager::SwitchToRunner() {
    SetAll(IdleSceneObjects, false);
    // The later call wins for an object in both lists: it ends active here, but inactive after
    // SwitchToIdle, where the runner list is also handled last.
    SetAll(RunnerSceneObjects, true);
    // The three readouts change only when these methods are called, so they are brought up to date
    // on entering the run.
    SetBulletUI();
    SetFuelBar();
    SetCapacityBar();
    if (player)
        player->SetShip();
}

void EX_GameManager::SwitchToIdle() {
    SetAll(IdleSceneObjects, true);
    SetAll(RunnerSceneObjects, false);
}

void EX_GameManager::ShowRunnerScene() {
    Iris(&EX_GameManager::SwitchToRunner);
}
void EX_GameManager::ShowIdleScene() {
    Iris(&EX_GameManager::SwitchToIdle);
}

void EX_GameManager::ShowLevelEndScene() {
    SetAll(IdleSceneObjects, false);
    SetAll(RunnerSceneObjects, false);
    SetAll(LevelEndSceneObjects, true);
    // The first entry has a special role: its first child is switched on a second after the
    // others. Reordering the list therefore changes what appears late, and an empty first slot
    // means nothing does.
    if (LevelEndSceneObjects.empty() || !LevelEndSceneObjects[0])
        return;
    orbit::Ref<orbit::GameObject> first = LevelEndSceneObjects[0];
    EX_TimeManager::CallAfter(1.0f, [first] {
        if (first && first->transform()->childCount() > 0) {
            first->transform()->GetChild(0)->gameObject()->SetActive(true);
        }
    });
}

void EX_GameManager::StartGame() {
    // Without a track nothing would ever end the run.
    if (NoLevelPanel::Instance()->ShowIfNoLevel())
        return;
    // Everything from here on happens only with a level present; a refused start leaves the state,
    // the hangar button and the camera as they were.
    state = STATE::Play;
    if (HangarBtn)
        HangarBtn->SetActive(false);
    CheatManager::Instance()->CloseCheatButtons();
    EX_CameraManager::Instance()->ChangeCamState(CameraState::Run, 0.35f);
    SetCollectablesHealth.Invoke();
    orbit::Haptics::Play(orbit::HapticPreset::Selection);
}

void EX_GameManager::StartEndGame() {
    if (player) {
        player->EndSpeed = 50;
        player->currentSpeed = 50;
    }
    EX_CameraManager* camera = EX_CameraManager::Instance();
    // At 0.75 only a quarter of the gap is left after each step, against 65% at the default 0.35,
    // so the rig stays closer to the fast ship.
    camera->smoothedSpeed = 0.75f;
    camera->CamShake(1, 0.15f, 40, 90);
    if (player) {
        player->canMove = true;
        if (auto* body = player->GetComponent<orbit::Rigidbody>()) {
            // From here the physics simulation moves the ship. The assignment below replaces the
            // whole set of constraints, so position locks set earlier are dropped and only
            // rotation stays frozen, which keeps contacts from tipping the ship.
            body->isKinematic = false;
            body->constraints = orbit::RigidbodyConstraints::FreezeRotation;
        }
    }
    orbit::Haptics::Constant(0.5f, 0.1f, 1.0f);
    orbit::Audio::Play(orbit::SoundId::Boost);
}

void EX_GameManager::Win() {
    // Tested before the report, so a call on a level already decided sends no second event and
    // cannot turn a loss into a win.
    if (state == STATE::Lose || state == STATE::Win)
        return;
    PublisherAnalytics::LevelCompleted(LevelForAnalytics());
    GameManager::Win();
}

void EX_GameManager::Lose() {
    if (state == STATE::Lose || state == STATE::Win)
        return;
    PublisherAnalytics::LevelFailed(LevelForAnalytics());
    GameManager::Lose();
}

void EX_GameManager::Perfect() {
    GameManager::Perfect();
}

void EX_GameManager::NextStage() {
    // With a stageCount of 3, two calls move the index to 1 and 2 and the third wins. With the
    // default of 1 the first call wins at once, and the index never passes the last stage.
    if (currentStageIndex + 1 < stageCount) {
        ++currentStageIndex;
        StageUIManager::Instance()->NextStage();
    } else {
        StageUIManager::Instance()->Finish();
        Win();
    }
}

namespace {
void SetRagdoll(orbit::Transform* root, bool ragdoll) {
    if (!root)
        return;
    for (auto* body : root->gameObject()->GetComponentsInChildren<orbit::Rigidbody>(true)) {
        body->isKinematic = !ragdoll;
    }
    // The animator would keep writing its pose over the bodies, so it is off for as long as
    // physics moves them.
    if (auto* animator = root->gameObject()->GetComponent<orbit::Animator>()) {
        animator->SetEnabled(!ragdoll);
    }
    // The root's own body gets the opposite of the limbs: kinematic while they fall, simulated
    // while they are animated. This has to follow the loop, which may have set the same body the
    // other way.
    if (auto* own = root->gameObject()->GetComponent<orbit::Rigidbody>())
        own->isKinematic = ragdoll;
}
}  // namespace

void EX_GameManager::CharacterRagdoll(orbit::Transform* characterParent) {
    SetRagdoll(characterParent, true);
}

void EX_GameManager::CharacterUnRagdoll(orbit::Transform* characterParent) {
    SetRagdoll(characterParent, false);
}

void EX_GameManager::fields(orbit::FieldVisitor& v) {
    GameManager::fields(v);
    v("stageCount", stageCount);
    v("levelEnd", levelEnd);
    v("player", player);
    v("idleSceneController", idleSceneController);
    v("Banner", Banner);
    v("IdleSceneObjects", IdleSceneObjects);
    v("RunnerSceneObjects", RunnerSceneObjects);
    v("LevelEndSceneObjects", LevelEndSceneObjects);
    v("BlackImage", BlackImage);
    v("BlackImageMask", BlackImageMask);
    v("HangarBtn", HangarBtn);
    v("Bullets", Bullets);
    v("FuelBar", FuelBar);
    v("FuelBarSlider", FuelBarSlider);
    v("RemainingFuelText", RemainingFuelText);
    v("FuelBarSlider_End", FuelBarSlider_End);
    v("RemainingFuelEndText", RemainingFuelEndText);
    v("CapacityBar", CapacityBar);
    v("CapacityBarSlider", CapacityBarSlider);
    v("RemainingCapacityText", RemainingCapacityText);
    v("ScoreBarSlider", ScoreBarSlider);
    v("ScoreBarText", ScoreBarText);
    v("ReqFuelText", ReqFuelText);
    v("MoneyIcons", MoneyIcons);
    v("GatePassPop", GatePassPop);
    v("ScreenFlash", ScreenFlash);
    v("BoostParticle", BoostParticle);
    // The empty setter makes the index readable from outside while written values are dropped;
    // only NextStage moves it.
    v.Property<int>(
        "currentStageIndex", [this] { return currentStageIndex; }, [](int) {});
}

void EX_GameManager::methods(orbit::MethodVisitor& m) {
    m("ShowRunnerScene", this, &EX_GameManager::ShowRunnerScene);
    m("ShowIdleScene", this, &EX_GameManager::ShowIdleScene);
    m("ShowLevelEndScene", this, &EX_GameManager::ShowLevelEndScene);
    m("StartGame", this, &EX_GameManager::StartGame);
    m("StartEndGame", this, &EX_GameManager::StartEndGame);
    m("Win", this, &EX_GameManager::Win);
    m("Lose", this, &EX_GameManager::Lose);
    m("Perfect", this, &EX_GameManager::Perfect);
    m("NextStage", this, &EX_GameManager::NextStage);
    m("SetBulletUI", this, &EX_GameManager::SetBulletUI);
    m("SetFuelBar", this, &EX_GameManager::SetFuelBar);
    m("SetCapacityBar", this, &EX_GameManager::SetCapacityBar);
    m("SetScoreBar", this, &EX_GameManager::SetScoreBar);
    m("SetScoreBarMoneyIcons", this, &EX_GameManager::SetScoreBarMoneyIcons);
    m("SetEndSkybox", this, &EX_GameManager::SetEndSkybox);
    m("FlashDamage", this, &EX_GameManager::FlashDamage);
}
