#include "framework/Keys.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/core/Log.h"

namespace {

// The key texts are the stored file's format: a renamed constant would orphan saved progress.
TEST(KeysTest, KeyTextsAndCompositeKeys) {
    const std::vector<std::pair<std::string_view, std::string_view>> texts = {
        {Keys::Level, "level"},
        {Keys::PlanetIndex, "PlanetIndex"},
        {Keys::NewPlanet, "NewPlanet"},
        {Keys::ShipIndex, "ShipIndex"},
        {Keys::GemsInPool, "GemsInPool"},
        {Keys::GemsInSlot, "GemsInSlot"},
        {Keys::Currency, "Currency"},
        {Keys::HapticOn, "HapticOn"},
        {Keys::SoundOn, "SoundOn"},
        {Keys::CheatPanelOn, "CheatPanelOn"},
        {Keys::CheatSpeedBtn, "CheatSpeedBtn"},
        {Keys::ShowAds, "ShowAds"},
        {Keys::ShowRw, "ShowRw"},
        {Keys::Levels, "levels"},
        {Keys::LockedGateMultiplier, "LockedGateMultiplier"},
        {Keys::BaseRate, "BaseRate"},
        {Keys::BaseRange, "BaseRange"},
        {Keys::GateMultiplier, "GateMultiplier"},
        {Keys::GateMaxEarn, "GateMaxEarn"},
    };
    for (const auto& [constant, text] : texts)
        EXPECT_EQ(constant, text);
    EXPECT_EQ(Keys::MoneyCollectedKey(0), "Money0Collected");
    EXPECT_EQ(Keys::MoneyCollectedKey(2), "Money2Collected");
    EXPECT_EQ(Keys::IncLevelKey("AddOre"), "IncAddOreLevel");
    EXPECT_EQ(Keys::IncCostKey("AddOre"), "IncAddOreCost");
    EXPECT_EQ(Keys::ParseIntList(Keys::GemsInSlotDefault).size(),
              static_cast<std::size_t>(Keys::GemSlotCount));
}

TEST(KeysTest, SplitListKeepsEveryEntry) {
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {"", {""}},
        {"7", {"7"}},
        {"3,1,2", {"3", "1", "2"}},
        {"1,2,", {"1", "2", ""}},
        {",1", {"", "1"}},
        {",,", {"", "", ""}},
        {"0,0,0,0,0,0", {"0", "0", "0", "0", "0", "0"}},
    };
    for (const auto& [text, entries] : cases)
        EXPECT_EQ(Keys::SplitList(text), entries) << text;
}

TEST(KeysTest, JoinListRoundTripsThroughParse) {
    const std::vector<std::pair<std::vector<std::int32_t>, std::string>> cases = {
        {{}, ""},
        {{5}, "5"},
        {{3, 1, 2}, "3,1,2"},
        {{0, 2, 0, 0, 0, 0}, "0,2,0,0,0,0"},
        {{-1, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()},
         "-1,-2147483648,2147483647"},
    };
    for (const auto& [values, text] : cases) {
        EXPECT_EQ(Keys::JoinList(values), text);
        if (!values.empty()) {
            EXPECT_EQ(Keys::ParseIntList(text), values) << text;
        }
    }
}

TEST(KeysTest, ParseListEntryReadsDecimalsAndMalformedAsZeroWithAWarning) {
    const std::vector<std::pair<std::string, std::int32_t>> good = {
        {"7", 7},
        {"-3", -3},
        {"+4", 4},
        {" 12\t", 12},
        {"007", 7},
        {"2147483647", 2147483647},
        {"-2147483648", std::numeric_limits<std::int32_t>::min()},
    };
    orbit::Log::ClearCapture();
    for (const auto& [text, value] : good)
        EXPECT_EQ(Keys::ParseListEntry(text), value) << text;
    EXPECT_EQ(orbit::Log::Count("list entry"), 0);

    for (const std::string text :
         {"", "abc", "1.5", "12x", "0x10", "2147483648", "+-1", "+", "1 2"}) {
        orbit::Log::ClearCapture();
        EXPECT_EQ(Keys::ParseListEntry(text), 0) << text;
        EXPECT_TRUE(orbit::Log::Contains("[store] list entry \"" + text + "\" is")) << text;
    }
}

TEST(KeysTest, ParseIntListReadsBadEntriesAsZero) {
    orbit::Log::ClearCapture();
    EXPECT_EQ(Keys::ParseIntList("1,x,3,"), (std::vector<std::int32_t>{1, 0, 3, 0}));
    EXPECT_EQ(orbit::Log::Count("list entry"), 2);
    EXPECT_EQ(Keys::ParseIntList(""), std::vector<std::int32_t>{0});
}

}  // namespace
