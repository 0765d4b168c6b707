/*
 * Sells upgrades and keeps their level and price in the store. Start loads that state and slides
 * the panel in; each purchase goes through LevelUp, which raises the level, works out the next
 * price and stores both, after which SetIncrementalButtons redraws the prices and overlays from
 * the balance. The FieldTraits functions turn an upgrade into JSON and back, both through the one
 * member list in EachMember.
 */
#include "economy/EX_IncrementalManager.h"

#include "director/EX_GameManager.h"
#include "economy/EX_CurrencyManager.h"
#include "framework/Keys.h"
#include "hangar/IdleSceneController.h"
#include "platform/haptics/Haptics.h"
#include "platform/store/Store.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"

using Incremental = EX_IncrementalManager::Incremental;
using orbit::Store;

// ---- Upgrades as scene data -----------------------------------------------------------------

namespace {

// The single list of keys and members behind both ToJson and FromJson, so a member added here is
// written and read alike. An object or text reference must be added to Remap as well.
template <class F>
void EachMember(Incremental& inc, F&& f) {
    f("ID", inc.ID);
    f("level", inc.level);
    f("baseCost", inc.baseCost);
    f("currentCost", inc.currentCost);
    f("increment", inc.increment);
    f("EnabledBtn", inc.EnabledBtn);
    f("DisableBtn", inc.DisableBtn);
    f("RwBtn", inc.RwBtn);
    f("LevelText", inc.LevelText);
    f("CostText", inc.CostText);
    f("IncreaseAmount", inc.IncreaseAmount);
    f("hasEvolve", inc.hasEvolve);
    f("evolveRate", inc.evolveRate);
}

}  // namespace

orbit::Json orbit::FieldTraits<Incremental>::ToJson(const Incremental& inc) {
    Json j = Json::object();
    // The const_cast is there because EachMember takes a mutable upgrade; this lambda only reads.
    // The member's own type selects the traits that convert it.
    EachMember(const_cast<Incremental&>(inc), [&j](const char* key, auto& value) {
        j[key] = FieldTraits<std::decay_t<decltype(value)>>::ToJson(value);
    });
    return j;
}

bool orbit::FieldTraits<Incremental>::FromJson(Incremental& inc, const Json& j, std::string& e) {
    if (!j.is_object()) {
        e = "expected { \"ID\": text, \"baseCost\": price, ... }";
        return false;
    }
    // Works on a copy that is assigned back only on success, so a bad key or value leaves the
    // caller's upgrade as it was.
    Incremental out = inc;
    bool ok = true;
    for (const auto& item : j.items()) {
        // Named copies: lambdas cannot capture structured bindings on every compiler we build with.
        const std::string& key = item.key();
        const nlohmann::json& value = item.value();
        bool known = false;
        // EachMember cannot be left early, so the lambda skips members whose key does not match,
        // and does nothing more after a failure.
        EachMember(out, [&](const char* name, auto& member) {
            if (!ok || key != name)
                return;
            known = true;
            if (!FieldTraits<std::decay_t<decltype(member)>>::FromJson(member, value, e)) {
                // Puts the key before the nested message, so the error tells which member was
                // refused.
                e = key + ": " + e;
                ok = false;
            }
        });
        // An unknown key is an error, not ignored, so a misspelt name is reported.
        if (ok && !known) {
            e = "no field \"" + key + "\" in an upgrade";
            ok = false;
        }
    }
    if (ok)
        inc = out;
    return ok;
}

bool orbit::FieldTraits<Incremental>::FromText(Incremental& inc, std::string_view t,
                                               std::string& e) {
    Json j;
    // Turns the parser's exception into the false-and-message result that FromJson also gives.
    try {
        j = ParseJson(t);
    } catch (const Json::exception&) {
        e = "not JSON";
        return false;
    }
    return FromJson(inc, j, e);
}

// Only the references need remapping; numbers, flags and the ID stay as they are.
void orbit::FieldTraits<Incremental>::Remap(Incremental& inc, const RemapFn& fn) {
    FieldTraits<Ref<GameObject>>::Remap(inc.EnabledBtn, fn);
    FieldTraits<Ref<GameObject>>::Remap(inc.DisableBtn, fn);
    FieldTraits<Ref<GameObject>>::Remap(inc.RwBtn, fn);
    FieldTraits<Ref<Text>>::Remap(inc.LevelText, fn);
    FieldTraits<Ref<Text>>::Remap(inc.CostText, fn);
}

// ---- Loading and the buttons ----------------------------------------------------------------

void EX_IncrementalManager::Start() {
    LoadIncrementals();
    ShowIncrementalButtons();
}

// An upgrade without a stored price starts at its baseCost. The buttons are refreshed last because
// they compare the balance with the prices loaded here.
void EX_IncrementalManager::LoadIncrementals() {
    orbit::SettingsStore& store = Store::Current();
    for (Incremental& inc : IncrementalList) {
        inc.level = store.GetInt(Keys::IncLevelKey(inc.ID), Keys::IncLevelDefault);
        inc.currentCost = store.GetFloat(Keys::IncCostKey(inc.ID), inc.baseCost);
    }
    SetIncrementalButtons();
}

// Returns the first match, or null. The pointer leads into IncrementalList, so it must not be kept
// across a change to the list's size.
Incremental* EX_IncrementalManager::FindIncremental(const std::string& ID) {
    for (Incremental& inc : IncrementalList) {
        if (inc.ID == ID)
            return &inc;
    }
    return nullptr;
}

void EX_IncrementalManager::SetIncrementalButtons() {
    const float money = EX_CurrencyManager::Instance()->Money();
    const bool showRw = Store::Current().GetInt(Keys::ShowRw, Keys::ShowRwDefault) == 1;
    for (Incremental& inc : IncrementalList) {
        // This label shows the stored planet counted from 1, not the upgrade's own level.
        if (inc.ID == "AddOre" && inc.LevelText) {
            const int planet = Store::Current().GetInt(Keys::PlanetIndex, Keys::PlanetIndexDefault);
            inc.LevelText->text = "Lv " + std::to_string(planet + 1);
        }
        if (inc.CostText)
            inc.CostText->text = EX_CurrencyManager::MoneyToText(inc.currentCost, true);
        // A balance equal to the price is enough: with 50 in hand, a price of 50 leaves the
        // overlay off.
        const bool unaffordable = money < inc.currentCost;
        if (inc.RwBtn)
            inc.RwBtn->SetActive(unaffordable && showRw);
        if (inc.DisableBtn)
            inc.DisableBtn->SetActive(unaffordable);
    }
}

// ---- Purchases ------------------------------------------------------------------------------

float EX_IncrementalManager::FindNextCost(const Incremental& inc) const {
    // LevelUp raises the level before asking, so this is the price after the purchase: base 100,
    // step 25 and new level 3 give 175.
    if (inc.ID == "AddOre")
        return inc.baseCost + inc.increment * float(inc.level);
    const int ship = Store::Current().GetInt(Keys::ShipIndex, Keys::ShipIndexDefault);
    if (ship < 0 || ship >= int(EvolveCosts.size())) {
        // Past the priced ships the price stays where it is rather than reading past the list.
        orbit::Log::Warning("[EX_IncrementalManager] EvolveCosts has no price for ship " +
                            std::to_string(ship) + "; \"" + inc.ID + "\" keeps its price");
        return inc.currentCost;
    }
    const float cost = EvolveCosts[ship];
    orbit::Log::Info(orbit::FormatFloat(cost));
    return cost;
}

void EX_IncrementalManager::CheckEvolve(const Incremental& inc) const {
    // With a rate of 5 this holds at levels 5 and 10. The test against 0 comes first because a
    // modulo by zero is undefined.
    const bool due = inc.level == 0 || (inc.evolveRate != 0 && inc.level % inc.evolveRate == 0);
    if (due && inc.ID == "Income")
        orbit::Log::Info("Evolve");
}

// Returns the upgraded entry, or null for an unknown ID with nothing changed. It takes no money;
// BuyIncremental pays before calling it.
Incremental* EX_IncrementalManager::LevelUp(const std::string& ID) {
    Incremental* inc = FindIncremental(ID);
    if (!inc) {
        orbit::Log::Warning("[EX_IncrementalManager] no upgrade \"" + ID + "\"; nothing bought");
        return nullptr;
    }
    if (inc->EnabledBtn && inc->EnabledBtn->transform()->parent()) {
        orbit::Transform* group = inc->EnabledBtn->transform()->parent();
        // Finishes a pulse still running from a quick earlier purchase. The new pulse is relative,
        // so starting it from a half-grown size would leave the group at the wrong scale.
        orbit::Tweens::Complete(group);
        orbit::Tweens::Scale(group, orbit::Vector3(0.015f), 0.1f)
            .SetRelative()
            .SetLoops(2, orbit::LoopType::Yoyo);
    }
    orbit::Haptics::Play(orbit::HapticPreset::MediumImpact);
    // The level rises before FindNextCost reads it, and both values are stored under the keys
    // LoadIncrementals reads.
    ++inc->level;
    Store::Current().SetInt(Keys::IncLevelKey(inc->ID), inc->level);
    inc->currentCost = FindNextCost(*inc);
    Store::Current().SetFloat(Keys::IncCostKey(inc->ID), inc->currentCost);
    if (inc->hasEvolve)
        CheckEvolve(*inc);
    return inc;
}

void EX_IncrementalManager::BuyIncremental(const std::string& ID) {
    // Looked up here as well as in LevelUp, so that an unknown ID returns before any money is
    // spent.
    Incremental* inc = FindIncremental(ID);
    if (!inc) {
        orbit::Log::Warning("[EX_IncrementalManager] no upgrade \"" + ID + "\"; nothing bought");
        return;
    }
    // Must precede LevelUp, which overwrites currentCost with the next price.
    EX_CurrencyManager::Instance()->SpendMoney(inc->currentCost);
    LevelUp(ID);
    // Without a hangar the steps below are skipped, while the payment and the new level stand.
    IdleSceneController* hangar = EX_GameManager::Instance()->idleSceneController.get();
    if (ID == "AddOre" && hangar) {
        const int planet = Store::Current().GetInt(Keys::PlanetIndex, Keys::PlanetIndexDefault);
        hangar->AddGemToPool(planet + 1, true);
    }
    if (ID == "Evolve" && hangar)
        hangar->EvolveShip();
    // SpendMoney does not refresh the buttons, and both the balance and the price have changed by
    // now.
    SetIncrementalButtons();
}

// The variant that spends no money: level and price still move on as in a paid purchase.
void EX_IncrementalManager::BuyIncrementalRW(const std::string& ID) {
    if (LevelUp(ID))
        SetIncrementalButtons();
}

// ---- The panel ------------------------------------------------------------------------------

namespace {

// The panel's height, as world y for a plain transform; a panel on a screen canvas moves by its
// anchored position, which the layout keeps (anchored at the bottom with its pivot on its bottom
// edge, anchored y 0 is world y 0).
orbit::Tween SlideY(orbit::Transform* panel, float y, float duration) {
    if (orbit::RectTransform* rect = panel->rectTransform()) {
        orbit::Ref<orbit::RectTransform> ref(rect);
        return orbit::Tweens::To([ref] { return ref ? ref->anchoredPosition().y : 0.0f; },
                                 [ref](float v) {
                                     // Only y is animated; x is read again at each step, so a
                                     // sideways change made meanwhile is kept.
                                     if (ref)
                                         ref->SetAnchoredPosition({ref->anchoredPosition().x, v});
                                 },
                                 y, duration)
            .SetTarget(panel);
    }
    return orbit::Tweens::MoveY(panel, y, duration);
}

}  // namespace

void EX_IncrementalManager::ShowIncrementalButtons() {
    if (IncrementalButtons)
        SlideY(IncrementalButtons.get(), 0, 0.4f).SetEase(orbit::Ease::OutBack);
}

// Slides the panel down to -200 and deactivates it only on completion, since doing so at once
// would hide the movement.
void EX_IncrementalManager::CloseIncrementalButtons() {
    if (!IncrementalButtons)
        return;
    orbit::Ref<orbit::Transform> panel = IncrementalButtons;
    SlideY(panel.get(), -200, 0.4f).SetEase(orbit::Ease::InBack).OnComplete([panel] {
        if (panel)
            panel->gameObject()->SetActive(false);
    });
}

void EX_IncrementalManager::DisabledHaptic() {
    orbit::Haptics::Constant(0.2f, 0.25f, 0.2f);
}

void EX_IncrementalManager::fields(orbit::FieldVisitor& v) {
    v("IncrementalButtons", IncrementalButtons);
    v("IncrementalList", IncrementalList);
    v("EnabledCostTextColor", EnabledCostTextColor);
    v("DisabledCostTextColor", DisabledCostTextColor);
    v("EvolveCosts", EvolveCosts);
}

void EX_IncrementalManager::methods(orbit::MethodVisitor& m) {
    m("BuyIncremental", this, &EX_IncrementalManager::BuyIncremental);
    m("BuyIncrementalRW", this, &EX_IncrementalManager::BuyIncrementalRW);
    m("SetIncrementalButtons", this, &EX_IncrementalManager::SetIncrementalButtons);
    m("ShowIncrementalButtons", this, &EX_IncrementalManager::ShowIncrementalButtons);
    m("CloseIncrementalButtons", this, &EX_IncrementalManager::CloseIncrementalButtons);
    m("DisabledHaptic", this, &EX_IncrementalManager::DisabledHaptic);
}
