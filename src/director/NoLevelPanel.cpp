/*
 * Checks for a level at start and on request; an unassigned Panel skips only the display, and the
 * returned answer still holds.
 */
#include "director/NoLevelPanel.h"

#include "director/EX_GameManager.h"
#include "framework/EX_LevelManager.h"

void NoLevelPanel::Start() {
    ShowIfNoLevel();
}

bool NoLevelPanel::ShowIfNoLevel() {
    if (EX_LevelManager::Instance()->hasLevel())
        return false;
    if (Panel)
        Panel->SetActive(true);
    return true;
}

void NoLevelPanel::Back() {
    if (Panel)
        Panel->SetActive(false);
    EX_GameManager::Instance()->ShowIdleScene();
}
