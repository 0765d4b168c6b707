/*
 * Drives the game's screens: switches panels and buttons on and off, fills labels and the progress
 * bar, and turns button presses into store writes and scene loads. A completed level runs
 * ShowLevelCompletePanel and then ShowReward, which banks the level's money and later offers the
 * next level. A revive offer runs a countdown that ends in ShowGameOverPanel unless ReviveButton
 * or SkipButton kills it through the shared tween id. Settings live in the store, and SetHaptic
 * and SetSound bring the icons and the platform in line with it. Scene references may be unset and
 * are tested before use, and delayed callbacks hold Refs because their objects may be gone by
 * then.
 */
#pragma once
// The bodies of UIManager<T>; included by EX_UIManager.cpp, which instantiates the template.

#include <algorithm>
#include <cstdint>

#include "director/EX_GameManager.h"
#include "director/EX_TimeManager.h"
#include "director/UIManager.h"
#include "economy/EX_CurrencyManager.h"
#include "framework/EX_LevelManager.h"
#include "framework/Keys.h"
#include "framework/LevelNumber.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/haptics/Haptics.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/store/Store.h"
#include "platform/tween/Tweens.h"
#include "runner/PlayerStatManager.h"
#include "services/CheatManager.h"

namespace uimanager_detail {
// Skips an unset reference, so callers can switch optional scene objects without testing them
// first.
inline void SetActive(const orbit::Ref<orbit::GameObject>& go, bool active) {
    if (go)
        go->SetActive(active);
}
// The entry at `index`, or the last one when the index runs past the list.
inline orbit::GameObject* Clamped(const std::vector<orbit::Ref<orbit::GameObject>>& list,
                                  int index) {
    // An empty list has to leave early: the upper bound below would be -1, under the lower bound
    // 0, which std::clamp does not allow.
    if (list.empty())
        return nullptr;
    // With three entries, index 7 gives entry 2 and index -1 gives entry 0. The chosen entry may
    // itself be unset, so callers still test the result for null.
    return list[std::clamp(index, 0, int(list.size()) - 1)].get();
}
}  // namespace uimanager_detail

// Applies the stored switches before anything is pressed, then shows the reward icon of the stored
// planet. Only that icon is switched on; the others are left as the scene has them.
template <class T>
void UIManager<T>::Start() {
    SetHaptic();
    SetSound();
    const int planet = orbit::Store::Current().GetInt(Keys::PlanetIndex, Keys::PlanetIndexDefault);
    if (orbit::GameObject* icon = uimanager_detail::Clamped(RewardIcons, planet))
        icon->SetActive(true);
}

// Polls the keyboard shortcuts each frame. The tests are independent, so several can fire in the
// same frame.
template <class T>
void UIManager<T>::Update() {
    using orbit::Input;
    using orbit::KeyCode;
    if (Input::GetKeyDown(KeyCode::RightArrow))
        NextLevelButtonForLevelDesign();
    if (Input::GetKeyDown(KeyCode::LeftArrow))
        PreviousLevelButtonForLevelDesign();
    if (Input::GetKeyDown(KeyCode::C))
        CheatManager::Instance()->OpenCheatPanel();
    if (Input::GetKeyDown(KeyCode::R))
        ReplayButton();
    if (Input::GetKey(KeyCode::LeftShift) && Input::GetKeyDown(KeyCode::R)) {
        orbit::Store::Current().DeleteAll();
        ReplayButton();
    }
}

// The level number counts from 0 and the label from 1, so level 0 reads "LEVEL 1".
template <class T>
void UIManager<T>::SetLevelNumber() {
    // Within the level bounds, as the catalogue reads it: the field stays writable (the
    // console's `set`), and one more than the largest int does not exist.
    const int level =
        std::clamp(EX_LevelManager::Instance()->currentLevelNumber, 0, LevelNumber::kMax);
    const std::string text = "LEVEL " + std::to_string(level + 1);
    for (const auto& label : levelTxts) {
        if (label)
            label->text = text;
    }
}

template <class T>
void UIManager<T>::ConfettiEnable() {
    uimanager_detail::SetActive(confetti, true);
}

// The int argument is ignored; the amount comes from the ship's cargo. A capacity of 10 earns 30,
// and the label counts from 0 to 30 over 0.8 s after a 0.25 s wait.
template <class T>
void UIManager<T>::ShowLevelCompletePanel(int) {
    uimanager_detail::SetActive(PlanetUnlockedPanel, false);
    EX_CurrencyManager* currency = EX_CurrencyManager::Instance();
    const float cargo = PlayerStatManager::Instance()->CurrentShipCapacity;
    // Must come before ShowReward at the end, which banks InGameMoney with this amount included.
    currency->EarnInGameMoney(cargo * 3);
    uimanager_detail::SetActive(playUi, false);
    if (levelCollectedMoneyText) {
        // The level's money counts up from nothing and pops when it lands on the total.
        const float total = cargo * 3 * currency->IncomeMultiplier();
        // The callbacks below capture this copy and not the manager, and each tests it, since the
        // label can be destroyed while the tween still runs.
        orbit::Ref<orbit::Text> label = levelCollectedMoneyText;
        // Written at once because the tween starts after a delay, during which the label would
        // otherwise show its old text.
        label->text = EX_CurrencyManager::MoneyToText(0, true);
        orbit::Tweens::To([] { return 0.0f; },
                          [label](float v) {
                              if (label)
                                  label->text = EX_CurrencyManager::MoneyToText(v, true);
                          },
                          total, 0.8f)
            .SetDelay(0.25f)
            .SetEase(orbit::Ease::OutCubic)
            .OnComplete([label] {
                if (!label)
                    return;
                // Two yoyo loops of a relative scale: up by 0.2 and back again, so the label ends
                // at the size it started with.
                orbit::Tweens::Scale(label->transform(), orbit::Vector3(0.2f), 0.1f)
                    .SetRelative()
                    .SetLoops(2, orbit::LoopType::Yoyo);
            });
    }
    uimanager_detail::SetActive(levelCompletePanel, true);
    ShowReward();
}

// Clears the upgrade row away, banks the level's money and brings up the next-level button a
// second later. Call it once per completed level, as InGameMoney is banked here but not reset.
template <class T>
void UIManager<T>::ShowReward() {
    uimanager_detail::SetActive(cntIncButton, false);
    if (Incrementals) {
        // One and a half screen widths, computed from the current width, so the distance grows
        // with the screen.
        orbit::Tweens::LocalMoveX(Incrementals.get(), 1.5f * float(orbit::Screen::width()), 0.2f)
            .SetEase(orbit::Ease::InBack);
    }
    EX_CurrencyManager* currency = EX_CurrencyManager::Instance();
    // EarnMoney also refreshes the upgrade buttons, so their state follows the new balance.
    currency->EarnMoney(currency->InGameMoney, 1);
    uimanager_detail::SetActive(reward, true);
    orbit::Ref<orbit::GameObject> next = nextLevelButton;
    // The button is captured as a Ref of its own, so the call does nothing if the scene has been
    // replaced within the second.
    EX_TimeManager::CallAfter(1.0f, [next] { uimanager_detail::SetActive(next, true); });
}

// The icon is switched on before the panel, so the panel appears with it in place. A planet index
// past the icon list shows the last icon.
template <class T>
void UIManager<T>::ShowPlanetUnlockedPanel() {
    const int planet = orbit::Store::Current().GetInt(Keys::PlanetIndex, Keys::PlanetIndexDefault);
    if (orbit::GameObject* icon = uimanager_detail::Clamped(PlanetIcons, planet))
        icon->SetActive(true);
    uimanager_detail::SetActive(PlanetUnlockedPanel, true);
}

template <class T>
void UIManager<T>::ShowGameOverPanel() {
    uimanager_detail::SetActive(playUi, false);
    uimanager_detail::SetActive(gameOverPanel, true);
}

// Opens the revive offer and fills the ring over three seconds; a full ring closes the offer and
// shows game over. Without a ring there is no countdown, and the panel stays until something hides
// it.
template <class T>
void UIManager<T>::ShowRevivePanel() {
    // An offer made while another counts down replaces it rather than racing it to game over.
    orbit::Tweens::Kill(kReviveTweenId, false);
    if (fillbar) {
        // Emptied here and not only by the zero-length tween: that one first runs with the
        // frame's tweens, which an offer made from a tween's completion misses, so the ring
        // would be drawn once with the previous offer's fill.
        fillbar->SetFillAmount(0.0f);
        orbit::Tweens::Fill(fillbar.get(), 0.0f, 0.0f);
    }
    uimanager_detail::SetActive(revivePanel, true);
    if (!fillbar)
        return;
    // The cast needs T to derive from UIManager<T>. The Ref lets the completion notice that the
    // manager was destroyed during the three seconds.
    orbit::Ref<T> self(static_cast<T*>(this));
    orbit::Tweens::Fill(fillbar.get(), 1.0f, 3.0f).SetId(kReviveTweenId).OnComplete([self] {
        if (!self)
            return;
        self->HideRevivePanel();
        self->ShowGameOverPanel();
    });
}

// Hides the panel only and leaves the countdown alone, which is why ReviveButton and SkipButton
// kill the tween before calling this.
template <class T>
void UIManager<T>::HideRevivePanel() {
    uimanager_detail::SetActive(revivePanel, false);
}

// Killing the countdown first keeps its completion from showing game over after the player has
// accepted.
template <class T>
void UIManager<T>::ReviveButton() {
    orbit::Tweens::Kill(kReviveTweenId, false);
    HideRevivePanel();
}

// Takes the same path as an expired countdown, only at once. The tween is killed first so that
// game over is not shown a second time when it would have ended.
template <class T>
void UIManager<T>::SkipButton() {
    orbit::Tweens::Kill(kReviveTweenId, false);
    HideRevivePanel();
    ShowGameOverPanel();
}

template <class T>
void UIManager<T>::HapticButton() {
    orbit::SettingsStore& store = orbit::Store::Current();
    // Only a stored 1 counts as on; the toggle writes back either 0 or 1.
    if (store.GetInt(Keys::HapticOn, Keys::HapticOnDefault) == 1) {
        orbit::Haptics::Stop();
        store.SetInt(Keys::HapticOn, 0);
    } else {
        store.SetInt(Keys::HapticOn, 1);
        orbit::Haptics::Stop();
        // The switch goes on before the confirmation, or the confirmation could never be felt.
        SetHaptic();
        orbit::Haptics::Constant(0.25f, 0.22f, 0.2f);
    }
    // Needed for the switch-off path; after switching on it merely repeats the same state.
    SetHaptic();
}

// Brings the icons and the platform switch in line with the store. Entry 1 is the "on" icon and
// entry 0 the "off" icon; a list with fewer than two entries is skipped, but the platform switch
// is still set.
template <class T>
void UIManager<T>::SetHaptic() {
    const bool on = orbit::Store::Current().GetInt(Keys::HapticOn, Keys::HapticOnDefault) == 1;
    if (HapticButtonUIs.size() >= 2) {
        uimanager_detail::SetActive(HapticButtonUIs[1], on);
        uimanager_detail::SetActive(HapticButtonUIs[0], !on);
    }
    orbit::Haptics::SetEnabled(on);
}

template <class T>
void UIManager<T>::SoundButton() {
    orbit::SettingsStore& store = orbit::Store::Current();
    if (store.GetInt(Keys::SoundOn, Keys::SoundOnDefault) == 1) {
        orbit::Haptics::Stop();
        store.SetInt(Keys::SoundOn, 0);
    } else {
        store.SetInt(Keys::SoundOn, 1);
        orbit::Haptics::Stop();
        // The confirmation is a vibration, so the haptic switch decides whether it is felt, not
        // the sound switch just changed.
        orbit::Haptics::Constant(0.25f, 0.22f, 0.2f);
    }
    SetSound();
}

// Same icon order as SetHaptic: entry 1 for on, entry 0 for off. Runs from Start as well as from
// the button, so a reloaded scene gets the stored state on its new camera.
template <class T>
void UIManager<T>::SetSound() {
    const bool on = orbit::Store::Current().GetInt(Keys::SoundOn, Keys::SoundOnDefault) == 1;
    if (SoundButtonUIs.size() >= 2) {
        uimanager_detail::SetActive(SoundButtonUIs[1], on);
        uimanager_detail::SetActive(SoundButtonUIs[0], !on);
    }
    // The main camera's listener is the game's one sound switch.
    if (orbit::Camera* camera = orbit::Camera::main())
        camera->audioListenerEnabled = on;
    orbit::Audio::SetMuted(!on);
    // The music waits for the stored switch, so a muted game never starts with a bar of it.
    orbit::Audio::SetMusic(true);
}

template <class T>
void UIManager<T>::ReloadScene() {
    orbit::Engine& engine = orbit::Engine::Get();
    // A negative active index falls back to scene 0, the one HomeButton loads.
    engine.LoadScene(engine.activeSceneIndex() < 0 ? 0 : engine.activeSceneIndex());
}

// Only reloads; unlike NextLevelButtonForLevelDesign it does not touch the stored level number.
template <class T>
void UIManager<T>::NextLevelButton() {
    ReloadScene();
}

// In the Win state the stored level number is lowered by one before the reload; in other states it
// stays. The subtraction is done in 64 bits so that it cannot overflow an int.
template <class T>
void UIManager<T>::ReplayButton() {
    if (EX_GameManager::Instance()->state == STATE::Win)
        LevelNumber::Write(std::int64_t{LevelNumber::Read()} - 1);
    ReloadScene();
}

template <class T>
void UIManager<T>::HomeButton() {
    orbit::Engine::Get().LoadScene(0);
}

// Sets time to normal speed and removes the button that was pressed.
template <class T>
void UIManager<T>::PlayButton() {
    orbit::Time::timeScale = 1;
    uimanager_detail::SetActive(playButton, false);
}

// Steps from the level manager's current number, not from the stored one. Widening to 64 bits
// first keeps the largest int plus one from overflowing.
template <class T>
void UIManager<T>::NextLevelButtonForLevelDesign() {
    LevelNumber::Write(std::int64_t{EX_LevelManager::Instance()->currentLevelNumber} + 1);
    ReloadScene();
}

template <class T>
void UIManager<T>::PreviousLevelButtonForLevelDesign() {
    const std::int64_t previous = std::int64_t{EX_LevelManager::Instance()->currentLevelNumber} - 1;
    // On level 0 the step would give -1, so nothing is written and the scene is not reloaded.
    if (previous < 0)
        return;
    LevelNumber::Write(previous);
    ReloadScene();
}

// Passes the share of the way covered: player 30 and finish 120 give 0.25. A player beyond the
// finish gives more than 1, which is handed on unchanged.
template <class T>
void UIManager<T>::UpdateProgressBar(float player, float finish) {
    // A finish at or behind the start would divide by zero; the bar then stays empty.
    if (progressionSlider)
        progressionSlider->SetValue(finish > 0 ? player / finish : 0.0f);
}

// Each string is the name under which the visitor sees the member; a new member stays unknown to
// it until it is added here.
template <class T>
void UIManager<T>::fields(orbit::FieldVisitor& v) {
    v("revivePanel", revivePanel);
    v("fillbar", fillbar);
    v("gameOverPanel", gameOverPanel);
    v("levelCompletePanel", levelCompletePanel);
    v("levelCollectedMoneyText", levelCollectedMoneyText);
    v("playButton", playButton);
    v("levelTxts", levelTxts);
    v("confetti", confetti);
    v("progressionSlider", progressionSlider);
    v("Incrementals", Incrementals);
    v("nextLevelButton", nextLevelButton);
    v("cntIncButton", cntIncButton);
    v("reward", reward);
    v("RewardIcons", RewardIcons);
    v("PlanetUnlockedPanel", PlanetUnlockedPanel);
    v("playUi", playUi);
    v("HapticButtonUIs", HapticButtonUIs);
    v("SoundButtonUIs", SoundButtonUIs);
    v("PlanetIcons", PlanetIcons);
}

template <class T>
void UIManager<T>::methods(orbit::MethodVisitor& m) {
    m("SetLevelNumber", this, &UIManager::SetLevelNumber);
    m("ConfettiEnable", this, &UIManager::ConfettiEnable);
    m("ShowLevelCompletePanel", this, &UIManager::ShowLevelCompletePanel);
    m("ShowGameOverPanel", this, &UIManager::ShowGameOverPanel);
    m("ShowPlanetUnlockedPanel", this, &UIManager::ShowPlanetUnlockedPanel);
    m("ShowReward", this, &UIManager::ShowReward);
    m("ShowRevivePanel", this, &UIManager::ShowRevivePanel);
    m("HideRevivePanel", this, &UIManager::HideRevivePanel);
    m("ReviveButton", this, &UIManager::ReviveButton);
    m("SkipButton", this, &UIManager::SkipButton);
    m("HapticButton", this, &UIManager::HapticButton);
    m("SoundButton", this, &UIManager::SoundButton);
    m("NextLevelButton", this, &UIManager::NextLevelButton);
    m("ReplayButton", this, &UIManager::ReplayButton);
    m("HomeButton", this, &UIManager::HomeButton);
    m("PlayButton", this, &UIManager::PlayButton);
    m("NextLevelButtonForLevelDesign", this, &UIManager::NextLevelButtonForLevelDesign);
    m("PreviousLevelButtonForLevelDesign", this, &UIManager::PreviousLevelButtonForLevelDesign);
    m("UpdateProgressBar", this, &UIManager::UpdateProgressBar);
}
