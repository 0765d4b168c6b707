#pragma once
// The base start-up, win and lose of GameManager<T>. Included by the concrete director only,
// because they reach the UI manager, the level catalogue and haptics.

#include "director/EX_UIManager.h"
#include "framework/EX_LevelManager.h"
#include "framework/GameManager.h"
#include "framework/Keys.h"
#include "framework/LevelNumber.h"
#include "platform/audio/Audio.h"
#include "platform/haptics/Haptics.h"
#include "platform/store/Store.h"

template <class T>
void GameManager<T>::Start() {
    EX_UIManager::Instance()->SetLevelNumber();
}

template <class T>
void GameManager<T>::Win() {
    EX_UIManager::Instance()->ConfettiEnable();
    LevelNumber::Write(std::int64_t{EX_LevelManager::Instance()->currentLevelNumber} + 1);
    state = STATE::Win;
    orbit::Haptics::Play(orbit::HapticPreset::Success);
    orbit::Audio::Play(orbit::SoundId::Win);
    EX_UIManager::Instance()->ShowLevelCompletePanel(3);
}

template <class T>
void GameManager<T>::Lose() {
    state = STATE::Lose;
    orbit::Haptics::Play(orbit::HapticPreset::Failure);
    orbit::Audio::Play(orbit::SoundId::Lose);
    EX_UIManager::Instance()->ShowGameOverPanel();
}
