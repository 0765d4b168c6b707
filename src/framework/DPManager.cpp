/*
 * Holds the default level list and hands the tuning values to the field visitor, some with a unit,
 * limits and a description.
 */
#include "framework/DPManager.h"

// The two literals join into one string, so the comma ending the first row separates its last
// entry from the next. The list also ends in a comma.
const char* const DPManager::DefaultLevels =
    "1,2,3,4,1,3,2,4,1,2,3,4,1,3,2,4,1,2,3,4,1,3,2,4,1,2,3,4,1,3,2,4,1,2,3,4,1,3,2,4,"
    "1,2,3,4,1,3,2,4,1,2,3,4,1,3,2,4,1,2,3,4,1,3,2,4,1,2,3,4,1,3,2,4,1,2,3,4,1,3,2,4,";

void DPManager::fields(orbit::FieldVisitor& v) {
    v("BaseDamage", BaseDamage);
    // The limits are only passed along with the field; nothing here enforces them on BaseFireRate
    // itself.
    v("BaseFireRate", BaseFireRate,
      {.unit = "shots/s",
       .min = 0.1f,
       .max = 50,
       .description = "the ship's fire rate before gates (default of \"BaseRate\")"});
    v("BaseRange", BaseRange,
      {.unit = "s",
       .min = 0.05f,
       .max = 20,
       .description = "how long a bullet flies before gates (default of \"BaseRange\")"});
    v("LockedGateMultiplier", LockedGateMultiplier,
      {.unit = "x",
       .min = 0,
       .max = 100,
       .description =
           "factor on a locked gate's lock value (default of \"LockedGateMultiplier\")"});
    v("GateEarnMultiplier", GateEarnMultiplier,
      {.unit = "x",
       .min = 0,
       .max = 100,
       .description =
           "factor on a gate's value when flown through (default of \"GateMultiplier\")"});
    // Has a lower limit but no upper one, unlike the multipliers above.
    v("GateMaxEarn", GateMaxEarn,
      {.unit = "points",
       .min = 0,
       .description = "the most one gate adds to a stat total (default of \"GateMaxEarn\")"});
    v("FinishWallDistance", FinishWallDistance);
    v("Levels", Levels);
    v("LevelEndWallHealths", LevelEndWallHealths);
    v("noThanksTimer", noThanksTimer);
    v("ShowAds", ShowAds);
}
