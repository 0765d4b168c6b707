#pragma once
// The autoplayer: plays level after level as a person would, only by touching the screen. Before
// every frame it looks at the scene (which group shows, which panel is up, where the gems, gates
// and hazards are) and queues the touch events of one finger for that frame; the game takes them
// from the input queue exactly as it takes a real finger's. Its rules are in docs/autoplay.md:
//
//   hangar    fill empty slots (fuel first, then the guns, then cargo), merge equal pool gems,
//             merge a pool gem into an equal slot gem, trade a better pool gem for the weakest
//             slot gem, evolve when the button shows and the balance allows, buy a gem while the
//             balance allows, then RUN
//   run       TAP TO START; steer toward the best gate of the next row, through a fuel gate
//             while the tank has room, in line with a planet to shoot it (stepping aside before
//             it), and away from hazards ahead; the guns fire by themselves
//   level end LAUNCH, then hold the finger down for the boost
//   panels    CONTINUE on the planet panel, NEXT LEVEL on the level-complete panel
//
// Sections of the implementation: Autoplay.cpp (frame order, gestures, panels, level end, the
// report rows), HangarRules.cpp and RunRules.cpp.

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/autoplay/Progression.h"
#include "app/autoplay/Watchdog.h"
#include "platform/core/Math.h"

namespace orbit {
class GameObject;
}

namespace orbit::autoplay {

class Autoplay {
public:
    // Plays `levels` levels (0: until stopped); `seed` drives its small choices (aim, pauses).
    Autoplay(std::uint32_t seed, int levels);
    ~Autoplay();

    // Before a frame of `dt` seconds: queues this frame's touch events.
    void BeforeFrame(float dt);
    // After the frame: the watchdog and the report rows.
    void AfterFrame(float dt);

    bool done() const { return done_; }
    bool stuck() const { return stuck_; }
    const std::string& stuckReport() const { return stuckReport_; }
    const std::vector<LevelRow>& rows() const { return rows_; }
    int levelsWon() const { return int(rows_.size()); }

private:
    // ---- The finger (touch 0, which also moves the pointer as on a phone) ----
    void FingerDown(Vector2 px);
    void FingerMove(Vector2 px);
    void FingerUp();
    // Gestures are one step a frame, played out before the next decision.
    void Tap(Vector2 px);
    void Drag(Vector2 from, Vector2 to);
    void Wait(float seconds);
    bool TapObject(const GameObject* object);

    void Decide(float dt);
    bool Panels();
    void LevelEnd();
    void NoteLevelWon();

    // HangarRules.cpp: one hangar action, or false when there is nothing left to do.
    bool HangarAction();
    bool BuyIfAffordable(const std::string& id);

    // RunRules.cpp
    void Run(float dt);
    float RunTargetX();
    void Steer(float targetX, float dt);

    std::mt19937 random_;
    int levelsWanted_;
    std::deque<std::function<void()>> steps_;
    float waitSec_ = 0;
    bool fingerDown_ = false;
    Vector2 finger_{0, 0};

    // The level in play, for its report row.
    float levelSec_ = 0;
    bool wonNoted_ = false;
    bool finishNoted_ = false;
    float moneyAtRunStart_ = 0;
    float peakHeight_ = 0;
    int planetIndexAtStart_ = 0;
    LevelRow row_;
    int hangarMisses_ = 0;
    std::string hangarBefore_;
    bool hangarDone_ = false;
    float aimJitter_ = 0;
    float aimRowZ_ = -1e9f;

    Watchdog watchdog_;
    bool done_ = false;
    bool stuck_ = false;
    std::string stuckReport_;
    std::vector<LevelRow> rows_;
};

}  // namespace orbit::autoplay
