#pragma once
// Design parameters: tuning defaults set on the scene. Most are the defaults of stored keys
// that, when present, take their place.

#include <string>

#include "framework/Singleton.h"

class DPManager : public Singleton<DPManager> {
    ORBIT_COMPONENT(DPManager)
public:
    // The default level order: "1,2,3,4,1,3,2,4," ten times, so 80 entries and an empty 81st.
    static const char* const DefaultLevels;

    float BaseDamage = 1;                // read by nothing in the game
    float BaseFireRate = 1.1f;           // shots per second, default of "BaseRate"
    float BaseRange = 0.65f;             // bullet life in seconds, default of "BaseRange"
    float LockedGateMultiplier = 1;      // default of "LockedGateMultiplier"
    float GateEarnMultiplier = 1.25f;    // default of "GateMultiplier"
    float GateMaxEarn = 200;             // default of "GateMaxEarn"
    float FinishWallDistance = 10;       // read by nothing in the game
    std::string Levels = DefaultLevels;  // default of "levels"
    std::string LevelEndWallHealths = "1,2,3,4,5,6,7,8,9,10";  // read by nothing in the game
    int noThanksTimer = 1;                                     // read by nothing in the game
    int ShowAds = 1;                                           // default of "ShowAds"

    void fields(orbit::FieldVisitor& v) override;
};
