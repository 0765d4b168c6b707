#include "services/CheatManager.h"

#include "framework/Keys.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/store/Store.h"

void CheatManager::Start() {
    if (orbit::Store::Current().GetInt(Keys::CheatPanelOn, Keys::CheatPanelOnDefault) == 1) {
        OpenCheatPanel();
    }
}

void CheatManager::Update() {
    if (orbit::Input::GetKeyDown(orbit::KeyCode::Z))
        SetSpeedMode();
}

void CheatManager::OpenCheatPanel() {
    if (CheatPanel)
        CheatPanel->SetActive(true);
    orbit::Store::Current().SetInt(Keys::CheatPanelOn, 1);
    orbit::Time::timeScale = 0;
}

void CheatManager::CloseCheatPanel() {
    if (CheatPanel)
        CheatPanel->SetActive(false);
    orbit::Store::Current().SetInt(Keys::CheatPanelOn, 0);
    orbit::Time::timeScale = 1;
}

void CheatManager::CloseCheatButtons() {
    if (Buttons)
        Buttons->SetActive(false);
}

void CheatManager::fields(orbit::FieldVisitor& v) {
    v("CheatPanel", CheatPanel);
    v("Buttons", Buttons);
    v("speedMode", speedMode);
}

void CheatManager::methods(orbit::MethodVisitor& m) {
    m("OpenCheatPanel", this, &CheatManager::OpenCheatPanel);
    m("CloseCheatPanel", this, &CheatManager::CloseCheatPanel);
    m("CloseCheatButtons", this, &CheatManager::CloseCheatButtons);
    m("SetSpeedMode", this, &CheatManager::SetSpeedMode);
}
