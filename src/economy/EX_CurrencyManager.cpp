/*
 * Keeps the balance and its label in step by sending each change through SetMoney, which writes
 * both. Money reads the store again on each call, so no cached copy can go stale. EarnMoney also
 * refreshes the upgrade buttons, while EarnInGameMoney touches neither store nor label.
 */
#include "economy/EX_CurrencyManager.h"

#include <cmath>

#include "economy/EX_IncrementalManager.h"
#include "framework/Keys.h"
#include "platform/core/Locale.h"
#include "platform/store/Store.h"

namespace {
// Indexed by e / 3 in MoneyToText; kGroups follows the table, so a new suffix extends the range by
// itself.
const char* const kSuffixes[] = {"", "K", "M", "B", "T", "aa", "ab", "ac", "ad", "ae"};
constexpr int kGroups = sizeof(kSuffixes) / sizeof(kSuffixes[0]);
}  // namespace

float EX_CurrencyManager::Money() const {
    return orbit::Store::Current().GetFloat(Keys::Currency, Keys::CurrencyDefault);
}

void EX_CurrencyManager::SetMoney(float value) {
    orbit::Store::Current().SetFloat(Keys::Currency, value);
    if (orbit::Text* label = MoneyText.get())
        label->text = MoneyToText(value, true);
}

// Writing the balance back to itself fills the label.
void EX_CurrencyManager::Start() {
    SetMoney(Money());
}

void EX_CurrencyManager::EarnMoney(float value, float finMultiplier) {
    const float earned = value * finMultiplier;
    SetMoney(Money() + earned);
    EX_IncrementalManager::Instance()->SetIncrementalButtons();
}

// Leaves the upgrade buttons to the caller; BuyIncremental refreshes them after the purchase.
void EX_CurrencyManager::SpendMoney(float value) {
    SetMoney(Money() - value);
}

void EX_CurrencyManager::EarnInGameMoney(float value) {
    InGameMoney += value;
}

std::string EX_CurrencyManager::MoneyToText(float value, bool F2) {
    if (std::isnan(value))
        return "0";
    if (std::isinf(value))
        return value > 0 ? "\u221e" : "-\u221e";
    // The power of ten taken out: 1500 passes 10^3 but not 10^6, so e is 3 and the text "1.50K".
    // Negative amounts stop at the first test and stay unscaled.
    int e = 0;
    // The last suffix covers everything from 10^27 up, so the lookup never leaves the table.
    for (int i = 0; i < kGroups - 1; ++i) {
        const float t = std::pow(10.0f, float(e + 3));
        if (t > value)
            break;
        e += 3;
    }
    const float scaled = e == 0 ? value : value / std::pow(10.0f, float(e));
    std::string text = orbit::Locale::FormatFixed(scaled, F2 ? 2 : 1);
    const size_t n = text.size();
    auto isSep = [](char c) { return c == '.' || c == ','; };
    if (F2) {
        // Only an all-zero fraction goes: "2.00" becomes "2", but "1.50" stays.
        if (n >= 3 && text[n - 1] == '0' && text[n - 2] == '0' && isSep(text[n - 3]))
            text.resize(n - 3);
    } else {
        if (n >= 2 && text[n - 1] == '0' && isSep(text[n - 2]))
            text.resize(n - 2);
    }
    return text + kSuffixes[e / 3];
}

void EX_CurrencyManager::fields(orbit::FieldVisitor& v) {
    v("InGameMoney", InGameMoney);
    v("MoneyText", MoneyText);
    // Writes go through SetMoney, so an edited value reaches the label too.
    v.Property<float>(
        "Money", [this] { return Money(); }, [this](float m) { SetMoney(m); });
}

void EX_CurrencyManager::methods(orbit::MethodVisitor& m) {
    m("EarnMoney", this, &EX_CurrencyManager::EarnMoney);
    m("SpendMoney", this, &EX_CurrencyManager::SpendMoney);
    m("EarnInGameMoney", this, &EX_CurrencyManager::EarnInGameMoney);
}
