#include "track/FuelGate.h"

#include <algorithm>

#include "director/EX_GameManager.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/tween/Tweens.h"
#include "runner/NumberText.h"
#include "runner/PlayerController.h"
#include "runner/PlayerStatManager.h"
#include "track/GateWall.h"

using orbit::GameObject;
using orbit::Ref;
using orbit::Mathf::Lerp;

namespace {

void CollectActiveBelow(orbit::Transform* t, std::vector<orbit::Transform*>& out) {
    for (int i = 0; i < t->childCount(); ++i) {
        orbit::Transform* child = t->GetChild(i);
        if (!child->gameObject()->activeInHierarchy())
            continue;
        out.push_back(child);
        CollectActiveBelow(child, out);
    }
}

}  // namespace

// ---- Set-up -------------------------------------------------------------------------------

void FuelGate::Start() {
    if (CurrentLevel < 1) {
        orbit::Log::Warning("[FuelGate] '" + gameObject()->path() + "' has CurrentLevel " +
                            FloatText(CurrentLevel) + "; a gate starts at level 1");
        CurrentLevel = 1;
    }
    ReqXP = RequiredXP();
    ShowBar(0);
    ShowLevels();
    if (!FuelParents.empty() && (FuelCount < 1 || FuelCount > int(FuelParents.size()))) {
        const int shown = std::clamp(FuelCount, 1, int(FuelParents.size()));
        orbit::Log::Warning("[FuelGate] '" + gameObject()->path() + "' has FuelCount " +
                            std::to_string(FuelCount) + " but " +
                            std::to_string(FuelParents.size()) + " fuel groups; showing group " +
                            std::to_string(shown));
        FuelCount = shown;
    } else if (FuelParents.empty()) {
        orbit::Log::Warning("[FuelGate] '" + gameObject()->path() +
                            "' has no fuel groups; it gives no fuel");
    }
    for (const Ref<GameObject>& group : FuelParents) {
        if (group)
            group->SetActive(false);
    }
    if (GameObject* group = ShownGroup())
        group->SetActive(true);
    if (HasWall) {
        if (WallParent)
            WallParent->SetActive(true);
        WallStartHealth = WallHealth;
        if (WallHealthText)
            WallHealthText->text = std::to_string(WallHealth);
    }
}

GameObject* FuelGate::ShownGroup() const {
    if (FuelParents.empty())
        return nullptr;
    return FuelParents[std::clamp(FuelCount, 1, int(FuelParents.size())) - 1].get();
}

float FuelGate::RequiredXP() const {
    if (CurrentLevel <= float(ReqXpList.size()))
        return ReqXpList[std::max(int(CurrentLevel) - 1, 0)];
    return CurrentLevel * 1.5f;
}

void FuelGate::ShowLevels() {
    if (CurrentLevelText)
        CurrentLevelText->text = FloatText(CurrentLevel);
    if (NextLevelText)
        NextLevelText->text = FloatText(CurrentLevel + 1);
}

void FuelGate::ShowBar(float fill) {
    if (!BarSlider)
        return;
    BarSlider->SetFillAmount(fill);
    BarSlider->color = BarGradient.Evaluate(fill);
}

// ---- Bar ----------------------------------------------------------------------------------

void FuelGate::Update() {
    if (CurrentXP > 0) {
        const float t =
            std::clamp((orbit::Time::deltaTime / CurrentXP) * ReqXP * kDrainPerSecond, 0.0f, 1.0f);
        CurrentXP = Lerp(CurrentXP, 0, t);
    }
    ShowBar(ReqXP > 0 ? CurrentXP / ReqXP : 1.0f);
    if (CurrentXP >= ReqXP) {
        CurrentLevel += 1;
        CurrentXP -= ReqXP;
        ShowLevels();
        ReqXP = RequiredXP();
    }
}

// ---- Hits ---------------------------------------------------------------------------------

std::string FuelGate::TweenTag() const {
    return "S" + std::to_string(gameObject()->instanceId());
}

void FuelGate::Hit(float Damage) {
    orbit::Tweens::Complete(TweenTag());
    if (HasWall) {
        if (gatewall::Hit(WallParent, WallParts, WallHealth, WallStartHealth, WallHealthText,
                          TweenTag()))
            HasWall = false;
        return;
    }
    gatewall::Punch(transform(), 0.025f, 0.1f, TweenTag());
    CurrentXP += Damage;
}

// ---- Flying in ----------------------------------------------------------------------------

void FuelGate::Interact() {
    if (auto* collider = GetComponent<orbit::Collider>())
        collider->SetEnabled(false);
    if (HasWall) {
        orbit::Tweens::MoveY(transform(), -5.0f, 0.5f);
        return;
    }
    const PlayerStatManager* stats = PlayerStatManager::Instance();
    EX_GameManager* director = EX_GameManager::Instance();
    if (stats->CurrentShipFuel == stats->MaxShipFuel()) {
        if (PlayerController* player = director->player.get())
            player->AlertMessage("MAX FUEL!", {1, 0, 0, 1});
        if (director->FuelBar) {
            orbit::Transform* bar = director->FuelBar->transform();
            orbit::Tweens::Complete(bar);
            gatewall::Punch(bar, 0.1f, 0.1f);
        }
        return;
    }
    GiveFuel();
}

void FuelGate::GiveFuel() {
    GameObject* group = ShownGroup();
    if (!group)
        return;
    std::vector<orbit::Transform*> items;
    CollectActiveBelow(group->transform(), items);
    EX_GameManager* director = EX_GameManager::Instance();
    for (orbit::Transform* item : items)
        director->CollectFuel(item, CurrentLevel);
}

void FuelGate::fields(orbit::FieldVisitor& v) {
    v("CurrentLevel", CurrentLevel);
    v("FuelCount", FuelCount);
    v("FuelParents", FuelParents);
    v("BarSlider", BarSlider);
    v("ReqXpList", ReqXpList);
    v("CurrentLevelText", CurrentLevelText);
    v("NextLevelText", NextLevelText);
    v("BarGradient", BarGradient);
    v("CurrentXP", CurrentXP);
    v("ReqXP", ReqXP);
    v("HasWall", HasWall);
    v("WallParent", WallParent);
    v("WallParts", WallParts);
    v("WallHealth", WallHealth);
    v("WallStartHealth", WallStartHealth);
    v("WallHealthText", WallHealthText);
}

void FuelGate::methods(orbit::MethodVisitor& m) {
    m("Hit", this, &FuelGate::Hit);
    m("Interact", this, &FuelGate::Interact);
}
