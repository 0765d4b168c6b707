#pragma once
// The run's HUD prefabs and the wiring of the director's display references to them.
//
// Each prefab wires the director's references to its parts when it wakes (RunHudLink); the
// functions below do the same for code that wants it sooner.
//
// "RunHud" (stretch it over the screen canvas; child paths from its root):
//   Bullets/Bullet0 .. Bullet3       EX_GameManager.Bullets; in each: Marker (child 0, shown on
//                                    the gun that fires next), Icon, Label (the damage)
//   FuelBar                          FuelBar; FuelBar/Fill (FuelBarSlider),
//                                    FuelBar/Remaining (RemainingFuelText)
//   CapacityBar                      CapacityBar; CapacityBar/Fill (CapacityBarSlider),
//                                    CapacityBar/Remaining (RemainingCapacityText)
//   ProgressBar                      EX_UIManager.progressionSlider
//   GatePass (Icon, Label)           GatePassPop, switched off until a gate is flown
//   Flash                            ScreenFlash, switched off until it flashes
//
// "LevelEndHud" (stretch it over the screen canvas, in the level-end group):
//   FuelBarEnd/Fill                  FuelBarSlider_End
//   FuelBarEnd/Remaining             RemainingFuelEndText
//   ReqFuel                          ReqFuelText
//   ScoreBar/Marker                  ScoreBarSlider (local y from -100 to +100 as the ship climbs)
//   ScoreBar/Marker/Text             ScoreBarText
//   ScoreBar/Money0 .. Money2        MoneyIcons; each with Label

namespace orbit {
class GameObject;
}
class EX_GameManager;

// Sets the director's references to the parts of a "RunHud"; logs each part it cannot find.
void WireRunHud(EX_GameManager& director, orbit::GameObject& hud);
// The same for a "LevelEndHud".
void WireLevelEndHud(EX_GameManager& director, orbit::GameObject& hud);
