#include "framework/DPManager.h"

const char* const DPManager::DefaultLevels =
    "1,2,3,4,1,3,2,4,1,2,3,4,1,3,2,4,1,2,3,4,1,3,2,4,1,2,3,4,1,3,2,4,1,2,3,4,1,3,2,4,"
    "1,2,3,4,1,3,2,4,1,2,3,4,1,3,2,4,1,2,3,4,1,3,2,4,1,2,3,4,1,3,2,4,1,2,3,4,1,3,2,4,";

void DPManager::fields(orbit::FieldVisitor& v) {
    v("BaseDamage", BaseDamage);
    v("BaseFireRate", BaseFireRate);
    v("BaseRange", BaseRange);
    v("LockedGateMultiplier", LockedGateMultiplier);
    v("GateEarnMultiplier", GateEarnMultiplier);
    v("GateMaxEarn", GateMaxEarn);
    v("FinishWallDistance", FinishWallDistance);
    v("Levels", Levels);
    v("LevelEndWallHealths", LevelEndWallHealths);
    v("noThanksTimer", noThanksTimer);
    v("ShowAds", ShowAds);
}
