/*
 * Binds the generic UIManager to its concrete singleton type; the four button overrides forward to
 * the base and add no behaviour.
 */
#pragma once
// The game's screen interface manager.

#include "director/UIManager.h"

class EX_UIManager : public UIManager<EX_UIManager> {
    ORBIT_COMPONENT(EX_UIManager)
public:
    void NextLevelButton() override { UIManager::NextLevelButton(); }
    void ReviveButton() override { UIManager::ReviveButton(); }
    void ReplayButton() override { UIManager::ReplayButton(); }
    void PlayButton() override { UIManager::PlayButton(); }
};
