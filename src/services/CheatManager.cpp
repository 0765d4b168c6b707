/*
 * Runs a developer panel whose switches live partly in the store and partly in memory. Start
 * brings the panel, the button labels and the speed button in line with the stored values. Taps
 * come in through AddLeft and AddRight and meet in AddTap, which opens the panel when they spell
 * the code. The panel's state is stored and tied to the time scale, while speedMode is a plain
 * flag that is not stored and that the ship's velocity step reads.
 */
#include "services/CheatManager.h"

#include "director/EX_UIManager.h"
#include "economy/EX_CurrencyManager.h"
#include "framework/DPManager.h"
#include "framework/Keys.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/store/Store.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

void SetLabel(const orbit::Ref<orbit::GameObject>& button, const char* text) {
    if (!button)
        return;
    if (auto* label = button->GetComponentInChildren<orbit::Text>(true))
        label->text = text;
}

void MakeTransparent(orbit::GameObject* go) {
    if (!go)
        return;
    if (auto* image = go->GetComponent<orbit::Image>())
        image->color = orbit::Color{0, 0, 0, 0};
}

int StoredShowAds() {
    return orbit::Store::Current().GetInt(Keys::ShowAds, DPManager::Instance()->ShowAds);
}

}  // namespace

void CheatManager::Start() {
    // A panel left open in the last session opens again here and freezes the game from the start.
    if (orbit::Store::Current().GetInt(Keys::CheatPanelOn, Keys::CheatPanelOnDefault) == 1)
        OpenCheatPanel();
    MakeSpeedButtonTransparent();
    ShowSpeedButtonState(
        orbit::Store::Current().GetInt(Keys::CheatSpeedBtn, Keys::CheatSpeedBtnDefault) != 0);
    SetLabel(AdsONOFFButton, StoredShowAds() != 0 ? "ADS: ON" : "ADS: OFF");
    // Invisible, but they still take taps.
    if (Buttons) {
        for (auto* image : Buttons->GetComponentsInChildren<orbit::Image>(true))
            image->color = orbit::Color{0, 0, 0, 0};
    }
}

void CheatManager::Update() {
    if (orbit::Input::GetKeyDown(orbit::KeyCode::Z))
        SetSpeedMode();
}

// Keeps the latest six taps and compares the whole window with the code, not just its end. After L
// R L L R R L the window reads RLLRRL. A code shorter than six letters can therefore match only
// before the window has grown past its length.
void CheatManager::AddTap(const char* side) {
    CurrentCheatText.emplace_back(side);
    while (CurrentCheatText.size() > kTapMemory)
        CurrentCheatText.erase(CurrentCheatText.begin());
    std::string taps;
    for (const std::string& tap : CurrentCheatText)
        taps += tap;
    // The window keeps sliding after a match, so the same code opens the panel again.
    if (taps == PanelCode)
        OpenCheatPanel();
}

// The stored flag makes the next Start reopen the panel. Game time stands still until
// CloseCheatPanel sets the scale to 1, whatever it was before.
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

// Switching the tap areas off also stops them taking taps, so the code cannot be entered through
// them until they are active again. Nothing is stored.
void CheatManager::CloseCheatButtons() {
    if (Buttons)
        Buttons->SetActive(false);
    MakeSpeedButtonTransparent();
}

// The wipe comes before the replay, so the replay starts from an emptied store. The panel's own
// stored flags go with it.
void CheatManager::ResetGame() {
    orbit::Store::Current().DeleteAll();
    EX_UIManager::Instance()->ReplayButton();
}

void CheatManager::AddMoney() {
    EX_CurrencyManager::Instance()->EarnMoney(10000, 1);
}

void CheatManager::NextLevel() {
    EX_UIManager::Instance()->NextLevelButtonForLevelDesign();
}

void CheatManager::PrevLevel() {
    EX_UIManager::Instance()->PreviousLevelButtonForLevelDesign();
}

// Flips the stored flag rather than the button's own state, so it works the same when no button is
// set.
void CheatManager::ShowSpeedButton() {
    orbit::SettingsStore& store = orbit::Store::Current();
    const bool shown = store.GetInt(Keys::CheatSpeedBtn, Keys::CheatSpeedBtnDefault) != 0;
    store.SetInt(Keys::CheatSpeedBtn, shown ? 0 : 1);
    ShowSpeedButtonState(!shown);
}

void CheatManager::ShowAds() {
    const bool on = StoredShowAds() != 0;
    // Stores 0 or 1, although any value other than 0 reads as on. The label is set before the
    // replay is asked for.
    orbit::Store::Current().SetInt(Keys::ShowAds, on ? 0 : 1);
    SetLabel(AdsONOFFButton, on ? "ADS: OFF" : "ADS: ON");
    EX_UIManager::Instance()->ReplayButton();
}

// The label tells whether the speed button is present, not whether speedMode is on. A button that
// is shown stays transparent but can be tapped.
void CheatManager::ShowSpeedButtonState(bool shown) {
    if (SpeedButton)
        SpeedButton->SetActive(shown);
    SetLabel(SpeedONOFFButton, shown ? "Speed: ON" : "Speed: OFF");
}

void CheatManager::MakeSpeedButtonTransparent() {
    if (!SpeedButton)
        return;
    MakeTransparent(SpeedButton.get());
    // Only the first child is cleared along with the button; further children keep their colour.
    if (SpeedButton->transform()->childCount() > 0)
        MakeTransparent(SpeedButton->transform()->GetChild(0)->gameObject());
}

void CheatManager::fields(orbit::FieldVisitor& v) {
    v("CurrentCheatText", CurrentCheatText);
    v("PanelCode", PanelCode);
    v("CheatPanel", CheatPanel);
    v("Buttons", Buttons);
    v("SpeedONOFFButton", SpeedONOFFButton);
    v("AdsONOFFButton", AdsONOFFButton);
    v("SpeedButton", SpeedButton);
    v("speedMode", speedMode);
}

void CheatManager::methods(orbit::MethodVisitor& m) {
    m("AddLeft", this, &CheatManager::AddLeft);
    m("AddRight", this, &CheatManager::AddRight);
    m("OpenCheatPanel", this, &CheatManager::OpenCheatPanel);
    m("CloseCheatPanel", this, &CheatManager::CloseCheatPanel);
    m("CloseCheatButtons", this, &CheatManager::CloseCheatButtons);
    m("ResetGame", this, &CheatManager::ResetGame);
    m("AddMoney", this, &CheatManager::AddMoney);
    m("NextLevel", this, &CheatManager::NextLevel);
    m("PrevLevel", this, &CheatManager::PrevLevel);
    m("ShowSpeedButton", this, &CheatManager::ShowSpeedButton);
    m("SetSpeedMode", this, &CheatManager::SetSpeedMode);
    m("ShowAds", this, &CheatManager::ShowAds);
}
