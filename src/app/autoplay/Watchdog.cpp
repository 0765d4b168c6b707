/*
 * Decides whether the game has stopped making progress by comparing a fresh snapshot each frame
 * with the last one that differed. Observe takes the snapshot through Now; a difference stores it
 * and restarts the clock, otherwise the frame's time is added. Report describes the stored
 * snapshot, so it is meaningful only after Observe has run.
 */
#include "app/autoplay/Watchdog.h"

#include <cmath>

#include "app/autoplay/SceneView.h"
#include "framework/EX_LevelManager.h"
#include "framework/Keys.h"
#include "platform/core/Engine.h"
#include "platform/core/Field.h"
#include "platform/store/Store.h"
#include "runner/PlayerController.h"

namespace orbit::autoplay {

Watchdog::Look Watchdog::Now() {
    Look look;
    const EX_LevelManager* levels = FindObjectOfType<EX_LevelManager>();
    look.level = std::to_string(Store::Current().GetInt(Keys::Level, Keys::LevelDefault) + 1);
    if (levels && !levels->loadedLevelPath().empty())
        look.level += " " + levels->loadedLevelPath();
    look.state = GameStateName();
    look.group = ShownSceneGroup();
    look.panel = ScenePath(VisiblePanel());
    // A hash stands in for the whole store dump, so a snapshot keeps one number to compare.
    look.store = Fnv1a(StoreDump());
    if (const PlayerController* ship = FindObjectOfType<PlayerController>()) {
        look.hasShip = true;
        look.ship = ship->transform()->position();
    }
    return look;
}

bool Watchdog::Observe(float dt) {
    const Look now = Now();
    // Measured from the stored position, not the previous frame's, so slow drift adds up: at 0.03
    // a frame, the fourth frame passes 0.1.
    const bool shipMoved =
        now.hasShip != last_.hasShip || glm::length(now.ship - last_.ship) > kShipMoveMin;
    if (!started_ || shipMoved || now.level != last_.level || now.state != last_.state ||
        now.group != last_.group || now.panel != last_.panel || now.store != last_.store) {
        last_ = now;
        started_ = true;
        stillSec_ = 0;
        return false;
    }
    stillSec_ += dt;
    return stillSec_ >= kStuckSeconds;
}

std::string Watchdog::Report() const {
    return "stuck: nothing changed for " + FormatFloat(stillSec_) + " s of game time on level " +
           last_.level + ", state " + (last_.state.empty() ? "(none)" : last_.state) +
           ", scene group " + (last_.group.empty() ? "(none)" : last_.group) + ", visible panel " +
           (last_.panel.empty() ? "(none)" : last_.panel);
}

}  // namespace orbit::autoplay
