/*
 * Pins the exact text of the storage keys, both the fixed constants and those built from an index
 * or a name.
 */
#include "framework/Keys.h"

#include <gtest/gtest.h>

namespace {

// The key texts are the stored file's format: a renamed constant would orphan saved progress.
TEST(KeysTest, KeyTextsAndCompositeKeys) {
    // Texts are written out by hand, not derived from the constants, so a change on one side
    // fails. Case and plural count: "level" and "levels" are separate keys.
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
    // The index goes in unchanged, counting from 0, between "Money" and "Collected".
    EXPECT_EQ(Keys::MoneyCollectedKey(0), "Money0Collected");
    EXPECT_EQ(Keys::MoneyCollectedKey(2), "Money2Collected");
    // The same name yields two keys that differ only in their ending, Level or Cost.
    EXPECT_EQ(Keys::IncLevelKey("AddOre"), "IncAddOreLevel");
    EXPECT_EQ(Keys::IncCostKey("AddOre"), "IncAddOreCost");
}

}  // namespace
