#pragma once
// The look of every planet of the climb, by its place in LevelEnd.Planets: entry 0 is the home
// world the first climb starts from, entries 1 to 8 the targets, unlocked in order. The
// planet-unlocked panel and the reward icons draw the same colours.

#include "platform/core/Math.h"

namespace planetlooks {

struct PlanetLook {
    const char* name;
    orbit::Color surface;  // the noise or bands run between these two
    orbit::Color detail;
    float radius;
    bool banded;  // gas-giant bands instead of a mottled surface
    int rings;    // 0, 1 or 2
    int moons;    // 0 to 3
    float glow;   // how much the surface lights itself
};

inline constexpr int kPlanetCount = 9;

inline constexpr PlanetLook kPlanets[kPlanetCount] = {
    {"Home", {0.2f, 0.45f, 0.9f, 1}, {0.3f, 0.75f, 0.35f, 1}, 12, false, 0, 1, 0.1f},
    {"Ember", {0.85f, 0.3f, 0.15f, 1}, {1.0f, 0.65f, 0.3f, 1}, 10, false, 0, 1, 0.25f},
    {"Glacier", {0.65f, 0.9f, 1.0f, 1}, {0.95f, 0.98f, 1.0f, 1}, 12, true, 1, 0, 0.2f},
    {"Verdant", {0.2f, 0.55f, 0.25f, 1}, {0.55f, 0.85f, 0.35f, 1}, 13, false, 0, 2, 0.15f},
    {"Amethyst", {0.45f, 0.2f, 0.7f, 1}, {0.85f, 0.55f, 1.0f, 1}, 14, false, 2, 0, 0.25f},
    {"Dune", {0.85f, 0.65f, 0.3f, 1}, {0.6f, 0.4f, 0.2f, 1}, 16, true, 1, 1, 0.15f},
    {"Abyss", {0.05f, 0.15f, 0.45f, 1}, {0.2f, 0.5f, 0.85f, 1}, 15, false, 0, 3, 0.2f},
    {"Magma", {0.15f, 0.05f, 0.05f, 1}, {1.0f, 0.45f, 0.1f, 1}, 17, false, 1, 1, 0.45f},
    {"Crown", {0.95f, 0.85f, 0.55f, 1}, {0.7f, 0.55f, 0.25f, 1}, 18, true, 2, 2, 0.3f},
};

}  // namespace planetlooks
