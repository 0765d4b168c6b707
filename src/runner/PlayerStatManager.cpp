/*
 * Works out the ship's firing, fuel and cargo numbers from stored base values, gate earnings and
 * slot levels. SetGateValue scales and caps what a gate pays and adds it to one of two running
 * totals. The private getters put a total through its curve and add the result to the base, and
 * the public ones then hold that sum at or above the same base. The fuel and cargo limits skip the
 * curves and grow in a straight line with the slot's level.
 */
#include "runner/PlayerStatManager.h"

#include <algorithm>

#include "framework/DPManager.h"
#include "framework/Keys.h"
#include "framework/StoredList.h"
#include "platform/store/Store.h"

namespace {

// The largest 32-bit signed integer as a float: the stats' nominal upper bound.
constexpr float kStatCeiling = 2147483648.0f;

float StoredFloat(std::string_view key, float fallback) {
    return orbit::Store::Current().GetFloat(key, fallback);
}

// The gem level in one ship slot; a slot the list cannot fill reads as an empty slot.
int SlotLevel(int slot) {
    return StoredList::CurrentSlotLevels()[std::size_t(slot)];
}

// The fuel and cargo slots follow the gun slots, 0 to 3, in the same stored list.
constexpr int kCapacitySlot = 4;
constexpr int kFuelSlot = 5;

}  // namespace

// The gate total is clamped before the curve is read, so a total of 2500 gives the same bonus as
// 2000. The base is added outside the curve.
float PlayerStatManager::PlayerFireRate() const {
    const float base = StoredFloat(Keys::BaseRate, DPManager::Instance()->BaseFireRate);
    return base + FireRateCurve.Evaluate(std::clamp(GateFireRateValue, 0.0f, kCurveInputMax));
}

float PlayerStatManager::PlayerRange() const {
    const float base = StoredFloat(Keys::BaseRange, DPManager::Instance()->BaseRange);
    return base + BulletRangeCurve.Evaluate(std::clamp(GateRangeValue, 0.0f, kCurveInputMax));
}

// The base is the lower clamp bound, so a curve that dips below 0 cannot make the guns slower than
// with no gates at all.
float PlayerStatManager::BulletRate() const {
    const float base = StoredFloat(Keys::BaseRate, DPManager::Instance()->BaseFireRate);
    return std::clamp(PlayerFireRate(), base, kStatCeiling);
}

float PlayerStatManager::BulletRange() const {
    const float base = StoredFloat(Keys::BaseRange, DPManager::Instance()->BaseRange);
    return std::clamp(PlayerRange(), base, kStatCeiling);
}

// With the default values, a level 3 gem gives 10 + 2 * 3 = 16.
float PlayerStatManager::MaxShipFuel() const {
    return FuelStartValue + FuelIncreaseRate * float(SlotLevel(kFuelSlot));
}

float PlayerStatManager::MaxShipCapacity() const {
    return CapacityStartValue + CapacityIncreaseRate * float(SlotLevel(kCapacitySlot));
}

void PlayerStatManager::SetGateValue(const std::string& StatID, float GateValue) {
    DPManager* dp = DPManager::Instance();
    const float m = StoredFloat(Keys::GateMultiplier, dp->GateEarnMultiplier);
    const float cap = StoredFloat(Keys::GateMaxEarn, dp->GateMaxEarn);
    float* total = nullptr;
    if (StatID == "FireRate")
        total = &GateFireRateValue;
    else if (StatID == "Range")
        total = &GateRangeValue;
    else
        return;
    // A cap below 0 would make clamp's bounds cross; such a cap allows no earnings at all.
    *total += std::clamp(m * GateValue, 0.0f, std::max(cap, 0.0f));
}

void PlayerStatManager::fields(orbit::FieldVisitor& v) {
    v("FuelStartValue", FuelStartValue,
      {.unit = "fuel", .min = 0, .description = "fuel capacity with an empty fuel slot"});
    v("FuelIncreaseRate", FuelIncreaseRate,
      {.unit = "fuel",
       .min = 0,
       .description = "extra fuel capacity per gem level in the fuel slot"});
    v("CurrentShipFuel", CurrentShipFuel);
    v("CapacityStartValue", CapacityStartValue,
      {.unit = "cargo", .min = 0, .description = "cargo capacity with an empty cargo slot"});
    v("CapacityIncreaseRate", CapacityIncreaseRate,
      {.unit = "cargo",
       .min = 0,
       .description = "extra cargo capacity per gem level in the cargo slot"});
    v("CurrentShipCapacity", CurrentShipCapacity);
    v("FireRateCurve", FireRateCurve);
    v("GateFireRateValue", GateFireRateValue);
    v("BulletRangeCurve", BulletRangeCurve);
    v("GateRangeValue", GateRangeValue);
    // The derived values can be read by name, but their setters are empty, so writing to them has
    // no effect.
    v.Property<float>(
        "BulletRate", [this] { return BulletRate(); }, [](float) {});
    v.Property<float>(
        "BulletRange", [this] { return BulletRange(); }, [](float) {});
    v.Property<float>(
        "MaxShipFuel", [this] { return MaxShipFuel(); }, [](float) {});
    v.Property<float>(
        "MaxShipCapacity", [this] { return MaxShipCapacity(); }, [](float) {});
}

void PlayerStatManager::methods(orbit::MethodVisitor& m) {
    m("SetGateValue", this, &PlayerStatManager::SetGateValue);
}
