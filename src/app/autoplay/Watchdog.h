#pragma once
// The autoplayer's watchdog: a game is stuck when, for a minute of game time, none of these
// changed: the level, the game state, the shown scene group, the visible panel, the ship's
// position (by more than 0.1) and the store.

#include <cstdint>
#include <string>

#include "platform/core/Math.h"

namespace orbit::autoplay {

class Watchdog {
public:
    static constexpr float kStuckSeconds = 60;
    static constexpr float kShipMoveMin = 0.1f;

    // Looks at the game after a frame of `dt` seconds; true once it is stuck.
    bool Observe(float dt);
    // "stuck for 60 s on level 3, state Play, panel Canvas/PlayUI/RunUI" and what held still.
    std::string Report() const;

private:
    struct Look {
        std::string level;
        std::string state;
        std::string group;
        std::string panel;
        std::uint64_t store = 0;
        bool hasShip = false;
        Vector3 ship{0, 0, 0};
    };
    static Look Now();

    Look last_;
    bool started_ = false;
    float stillSec_ = 0;
};

}  // namespace orbit::autoplay
