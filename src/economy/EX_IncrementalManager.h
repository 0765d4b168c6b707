#pragma once
// The upgrade panel: the upgrades on sale with their levels and prices (kept in the store), the
// purchase and its reward variant, the button states that follow the balance, and the panel's
// slide in and out. "AddOre" drops a gem of the next planet's level into the pool; "Evolve"
// moves the ship to its next model and is priced by EvolveCosts at the current ship index.

#include <string>
#include <vector>

#include "framework/Singleton.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

class EX_IncrementalManager : public Singleton<EX_IncrementalManager> {
    ORBIT_COMPONENT(EX_IncrementalManager)
public:
    // One upgrade on sale.
    struct Incremental {
        std::string ID;                            // identity and key part: "AddOre", "Evolve"
        int level = 0;                             // times bought (stored)
        float baseCost = 0;                        // price before the first purchase
        float currentCost = 0;                     // current price (stored)
        float increment = 0;                       // price step of the linear rule
        orbit::Ref<orbit::GameObject> EnabledBtn;  // buy button; its parent pulses on purchase
        orbit::Ref<orbit::GameObject> DisableBtn;  // overlay while unaffordable
        orbit::Ref<orbit::GameObject> RwBtn;       // reward variant, shown only with "ShowRw"
        orbit::Ref<orbit::Text> LevelText;
        orbit::Ref<orbit::Text> CostText;
        float IncreaseAmount = 0;  // carried with the upgrade; nothing reads it
        bool hasEvolve = false;    // run the evolve-rate test after a purchase
        int evolveRate = 0;        // period of the evolve-rate test
    };

    orbit::Ref<orbit::Transform> IncrementalButtons;  // the panel, slid in and out as a whole
    std::vector<Incremental> IncrementalList;         // in panel order
    orbit::Color EnabledCostTextColor = orbit::Color::white();
    orbit::Color DisabledCostTextColor{0.6f, 0.6f, 0.6f, 1};
    std::vector<float> EvolveCosts;  // price of the next evolution, by ship index

    Incremental* FindIncremental(const std::string& ID);
    void BuyIncremental(const std::string& ID);
    void BuyIncrementalRW(const std::string& ID);
    void SetIncrementalButtons();
    void ShowIncrementalButtons();
    void CloseIncrementalButtons();
    void DisabledHaptic();

    void Start() override;

    void fields(orbit::FieldVisitor& v) override;
    void methods(orbit::MethodVisitor& m) override;

private:
    void LoadIncrementals();
    float FindNextCost(const Incremental& inc) const;
    void CheckEvolve(const Incremental& inc) const;
    // Steps of a purchase shared by both variants: the button pulse, haptic, level and price.
    Incremental* LevelUp(const std::string& ID);
};

template <>
struct orbit::FieldTraits<EX_IncrementalManager::Incremental> {
    using Incremental = EX_IncrementalManager::Incremental;
    static constexpr const char* name = "Incremental";
    static Json ToJson(const Incremental& inc);
    // Keys left out keep their defaults.
    static bool FromJson(Incremental& inc, const Json& j, std::string& e);
    static std::string ToText(const Incremental& inc) { return JsonText(ToJson(inc)); }
    static bool FromText(Incremental& inc, std::string_view t, std::string& e);
    static void Remap(Incremental& inc, const RemapFn& fn);
};
