/*
 * Checks how float amounts become short money text, in a plain form and in a dollar form with its
 * own rounding and suffixes. The second argument of MoneyToText chooses two decimals (true) or one
 * (false). The decimal separator is shared by the whole process, so each test sets it first and
 * the teardown sets it again for whoever runs next.
 */
#include <gtest/gtest.h>

#include "economy/EX_CurrencyManager.h"
#include "framework/GameManager.h"
#include "platform/core/Locale.h"

namespace {

class MoneyTextTest : public ::testing::Test {
protected:
    void TearDown() override { orbit::Locale::SetDecimalSeparator('\0'); }
};

TEST_F(MoneyTextTest, ShortFormTable) {
    orbit::Locale::SetDecimalSeparator('.');
    struct Case {
        float value;
        const char* f2;
        const char* f1;
    };
    // The suffix is chosen before rounding: 999999 is 999.999K, which rounds to 1000.00 and is
    // trimmed to "1000K", not "1M". From 1e27 on the suffix stays "ae" and the number grows
    // instead.
    const Case cases[] = {
        {0, "0", "0"},
        {999, "999", "999"},
        {999.5f, "999.50", "999.5"},
        {1000, "1K", "1K"},
        {1500, "1.50K", "1.5K"},
        {999999, "1000K", "1000K"},
        {1234567, "1.23M", "1.2M"},
        {1e15f, "1aa", "1aa"},
        {-5, "-5", "-5"},
        {1e27f, "1ae", "1ae"},
        {1e30f, "1000ae", "1000ae"},
        {INFINITY, "\u221e", "\u221e"},
        {NAN, "0", "0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EX_CurrencyManager::MoneyToText(c.value, true), c.f2) << c.value;
        EXPECT_EQ(EX_CurrencyManager::MoneyToText(c.value, false), c.f1) << c.value;
    }
}

TEST_F(MoneyTextTest, CommaLocaleKeepsItsSeparatorAndTrimsAllZeroFractions) {
    orbit::Locale::SetDecimalSeparator(',');
    EXPECT_EQ(EX_CurrencyManager::MoneyToText(3000, true), "3K");
    EXPECT_EQ(EX_CurrencyManager::MoneyToText(3500, true), "3,50K");
    EXPECT_EQ(EX_CurrencyManager::MoneyToText(3500, false), "3,5K");
}

TEST_F(MoneyTextTest, DollarForm) {
    orbit::Locale::SetDecimalSeparator('.');
    using GM = GameManager<EX_CurrencyManager>;  // any instantiation carries the helper
    // Unlike the plain form, this one keeps a zero decimal ("$1.0K"), cuts -5.7 to -5 instead of
    // rounding, and still writes exactly 1e9 in M.
    EXPECT_EQ(GM::ReturnMoneyText(1500), "$1.5K");
    EXPECT_EQ(GM::ReturnMoneyText(999), "$999");
    EXPECT_EQ(GM::ReturnMoneyText(999.5f), "$1.0K");
    EXPECT_EQ(GM::ReturnMoneyText(-5.7f), "$-5");
    EXPECT_EQ(GM::ReturnMoneyText(1e9f), "$1000.0M");
    EXPECT_EQ(GM::ReturnMoneyText(2.5e12f, "F2"), "$2.50T");
}

}  // namespace
