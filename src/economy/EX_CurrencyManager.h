#pragma once
// The player's money: the banked balance in the settings store, shown on one label, and the
// money gathered during the level, banked when the level is completed. Also the game's short
// money text, used by every label that shows an amount, a price or a health value.

#include <string>

#include "framework/Singleton.h"
#include "platform/ui/Text.h"

class EX_CurrencyManager : public Singleton<EX_CurrencyManager> {
    ORBIT_COMPONENT(EX_CurrencyManager)
public:
    float InGameMoney = 0;              // gathered in this level, not yet banked
    orbit::Ref<orbit::Text> MoneyText;  // the money label

    // The banked balance, read from the store at every access.
    float Money() const;
    float IncomeMultiplier() const { return 1.0f; }

    void Start() override;
    void EarnMoney(float value, float finMultiplier);
    void SpendMoney(float value);
    void EarnInGameMoney(float value);

    // "1.50K": the value scaled to its thousands group with two decimals (F2) or one, an
    // all-zero fraction dropped, and the group's suffix. Amounts of 10^30 and more stay in the
    // last group ("1000ae"); infinities show as "∞" and "-∞", NaN as "0".
    static std::string MoneyToText(float value, bool F2);

    void fields(orbit::FieldVisitor& v) override;
    void methods(orbit::MethodVisitor& m) override;

private:
    void SetMoney(float value);
};
