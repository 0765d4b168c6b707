#pragma once
// The one source of the ship's numbers: fire rate and bullet life (from the gate totals through
// the two curves), fuel and cargo limits (from the gems in the fuel and cargo slots) and the fuel
// and cargo on board. Derived values are computed on every read, never cached, because their
// inputs (the store's override keys and the fitted gems) may change at any time.

#include <string>

#include "framework/Singleton.h"
#include "platform/core/AnimationCurve.h"

class PlayerStatManager : public Singleton<PlayerStatManager> {
    ORBIT_COMPONENT(PlayerStatManager)
public:
    float FuelStartValue = 10;               // fuel capacity with an empty fuel slot
    float FuelIncreaseRate = 2;              // extra fuel capacity per gem level in the fuel slot
    float CurrentShipFuel = 0;               // fuel on board
    float CapacityStartValue = 50;           // cargo capacity with an empty cargo slot
    float CapacityIncreaseRate = 10;         // extra cargo capacity per gem level in the cargo slot
    float CurrentShipCapacity = 0;           // cargo on board
    orbit::AnimationCurve FireRateCurve;     // fire-rate bonus (shots/s) over the gate total
    float GateFireRateValue = 0;             // fire-rate gate total earned in this run
    orbit::AnimationCurve BulletRangeCurve;  // bullet-life bonus (s) over the gate total
    float GateRangeValue = 0;                // range gate total earned in this run

    // The curves are read up to this gate total; totals beyond it evaluate here.
    static constexpr float kCurveInputMax = 2000.0f;

    // Shots per second, never below the base rate.
    float BulletRate() const;
    // Seconds a bullet flies, never below the base range.
    float BulletRange() const;
    float MaxShipFuel() const;
    float MaxShipCapacity() const;

    // Adds a flown gate's earnings to the total named by `StatID` ("FireRate" or "Range");
    // any other name, "Damage" included, changes nothing.
    void SetGateValue(const std::string& StatID, float GateValue);

    void fields(orbit::FieldVisitor& v) override;
    void methods(orbit::MethodVisitor& m) override;

private:
    float PlayerFireRate() const;
    float PlayerRange() const;
};
