#pragma once
// The game's sound effects, one per kind of event. Game code plays one with Audio::Play.

#include "platform/core/Field.h"

namespace orbit {

enum class SoundId {
    Tap,        // a UI button
    Shot,       // a bullet leaves the gun
    GateHit,    // a bullet hits a stat gate; repeats rise in pitch
    GatePass,   // the ship flies through a gate and takes its stat
    WallHit,    // a bullet hits a finish wall or an obstacle
    WallBreak,  // a wall or obstacle falls
    Coin,       // money picked up
    Fuel,       // fuel picked up
    Cargo,      // cargo picked up
    Boost,      // a forward speed platform, the launch and the climb's boost
    Crash,      // the ship hits a standing wall or an obstacle
    Whoosh,     // a push back or aside by a speed platform
    Win,        // the level is won
    Lose,       // the level is lost
    Count
};

}  // namespace orbit

ORBIT_ENUM_NAMES(orbit::SoundId, "Tap", "Shot", "GateHit", "GatePass", "WallHit", "WallBreak",
                 "Coin", "Fuel", "Cargo", "Boost", "Crash", "Whoosh", "Win", "Lose");
