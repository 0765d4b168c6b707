#pragma once
// The catalogue of keys the game keeps in the settings store, with the defaults every reader
// passes. The lists stored under some of them are read and written by StoredList.
//
// Keys whose default is a design parameter ("ShowAds", "levels", "LockedGateMultiplier",
// "BaseRate", "BaseRange", "GateMultiplier", "GateMaxEarn", "Inc<ID>Cost") take it from DPManager
// or the upgrade at the point of the read, so they have no fixed default here. The last six of
// them are never written by the game: a value placed by other means overrides the parameter.

#include <cstdint>
#include <string>
#include <string_view>

namespace Keys {

// int: levels completed, also the zero-based index of the level to play next.
inline constexpr std::string_view Level = "level";
inline constexpr std::int32_t LevelDefault = 0;
// int: zero-based index of the planet the level-end flight heads for.
inline constexpr std::string_view PlanetIndex = "PlanetIndex";
inline constexpr std::int32_t PlanetIndexDefault = 0;
// int: 1 from reaching a planet until the hangar has awarded its gem.
inline constexpr std::string_view NewPlanet = "NewPlanet";
inline constexpr std::int32_t NewPlanetDefault = 0;
// int: 1 when the end-money pickup of that index was collected; see MoneyCollectedKey.
inline constexpr int EndMoneyCount = 3;
inline constexpr std::int32_t MoneyCollectedDefault = 0;
// int: ship model in use (the number of evolutions so far).
inline constexpr std::string_view ShipIndex = "ShipIndex";
inline constexpr std::int32_t ShipIndexDefault = 0;
// string list: the gem level of each gem in the hangar pool; "" for an empty pool.
inline constexpr std::string_view GemsInPool = "GemsInPool";
inline constexpr std::string_view GemsInPoolDefault = "";
// string list: the gem level fitted in each ship slot, 0 for an empty slot.
inline constexpr std::string_view GemsInSlot = "GemsInSlot";
inline constexpr int GemSlotCount = 6;
inline constexpr std::string_view GemsInSlotDefault = "0,0,0,0,0,0";
// float: banked money.
inline constexpr std::string_view Currency = "Currency";
inline constexpr float CurrencyDefault = 0.0f;
// int: times the upgrade was bought; see IncLevelKey.
inline constexpr std::int32_t IncLevelDefault = 0;
// int: 1 = on, any other value = off.
inline constexpr std::string_view HapticOn = "HapticOn";
inline constexpr std::int32_t HapticOnDefault = 1;
inline constexpr std::string_view SoundOn = "SoundOn";
inline constexpr std::int32_t SoundOnDefault = 1;
// float: factor on the finger's sideways movement when steering, kept within the range below.
inline constexpr std::string_view SteerSensitivity = "SteerSensitivity";
inline constexpr float SteerSensitivityDefault = 1.0f;
inline constexpr float SteerSensitivityMin = 0.5f;
inline constexpr float SteerSensitivityMax = 2.0f;
// int: 1 damps shakes and flashes.
inline constexpr std::string_view ReduceMotion = "ReduceMotion";
inline constexpr std::int32_t ReduceMotionDefault = 0;
// int: 1 once the first-run hint was followed: steering in the run, boosting after the launch.
inline constexpr std::string_view HintSteerDone = "HintSteerDone";
inline constexpr std::string_view HintBoostDone = "HintBoostDone";
inline constexpr std::int32_t HintDoneDefault = 0;
// int developer switches of the cheat panel.
inline constexpr std::string_view CheatPanelOn = "CheatPanelOn";
inline constexpr std::int32_t CheatPanelOnDefault = 0;
inline constexpr std::string_view CheatSpeedBtn = "CheatSpeedBtn";
inline constexpr std::int32_t CheatSpeedBtnDefault = 0;
inline constexpr std::string_view ShowAds = "ShowAds";
// int: 1 shows the free purchase button of upgrades the player cannot afford.
inline constexpr std::string_view ShowRw = "ShowRw";
inline constexpr std::int32_t ShowRwDefault = 0;
// int: 1 once the player has dropped a gem in the hangar, which ends the drag hint.
inline constexpr std::string_view HintDragDone = "HintDragDone";
inline constexpr std::int32_t HintDragDoneDefault = 0;
// string list: entry i names the level asset played at level index i.
inline constexpr std::string_view Levels = "levels";
// float overrides of design parameters.
inline constexpr std::string_view LockedGateMultiplier = "LockedGateMultiplier";
inline constexpr std::string_view BaseRate = "BaseRate";
inline constexpr std::string_view BaseRange = "BaseRange";
inline constexpr std::string_view GateMultiplier = "GateMultiplier";
inline constexpr std::string_view GateMaxEarn = "GateMaxEarn";

// "Money" + index + "Collected", for the end-money pickups 0 to EndMoneyCount - 1.
std::string MoneyCollectedKey(int index);
// "Inc" + id + "Level" and "Inc" + id + "Cost" for the upgrade with that ID.
std::string IncLevelKey(std::string_view id);
std::string IncCostKey(std::string_view id);

}  // namespace Keys
