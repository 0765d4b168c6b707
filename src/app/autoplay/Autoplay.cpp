/*
 * Each frame either plays one queued gesture step, counts down a pause, or looks at the scene and
 * decides what the finger does next, in that order. A decision deals with panels first, then goes
 * by the director's state and the scene group shown. Gestures are queued as closures, so a tap or
 * drag spreads over several frames and no new decision is made until it has played out. The report
 * row is filled in two stages, at the finish and at the win, and the win also resets the per-level
 * state.
 */
#include "app/autoplay/Autoplay.h"

#include <algorithm>

#include "app/autoplay/SceneView.h"
#include "director/EX_GameManager.h"
#include "framework/Keys.h"
#include "hangar/IdleSceneController.h"
#include "levelend/LevelEnd.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/store/Store.h"
#include "runner/PlayerController.h"
#include "runner/PlayerStatManager.h"

namespace orbit::autoplay {
namespace {

constexpr int kFinger = 0;
// A person's pace: a pause after a tap on a panel or a hangar action before the next look.
constexpr float kAfterTapSec = 0.35f;
constexpr float kAfterHangarActionSec = 0.45f;

float Money() {
    return Store::Current().GetFloat(Keys::Currency, Keys::CurrencyDefault);
}

int PlanetIndex() {
    return Store::Current().GetInt(Keys::PlanetIndex, Keys::PlanetIndexDefault);
}

}  // namespace

// The starting planet index comes from the store, so planets already reached in an earlier save
// are not counted as reached in the first level.
Autoplay::Autoplay(std::uint32_t seed, int levels) : random_(seed), levelsWanted_(levels) {
    planetIndexAtStart_ = PlanetIndex();
    moneyAtRunStart_ = Money();
}

Autoplay::~Autoplay() {
    // A finger still held would otherwise stay pressed in the input queue after the autoplayer is
    // gone.
    if (fingerDown_)
        FingerUp();
}

// ---- The finger ------------------------------------------------------------------------------

void Autoplay::FingerDown(Vector2 px) {
    // Contact and mouse are kept in step, and the position is queued before the button so that the
    // press belongs to this point.
    Input::QueueContactDown(kFinger, px);
    Input::QueueMousePosition(px);
    Input::QueueMouseButton(0, true);
    fingerDown_ = true;
    finger_ = px;
}

void Autoplay::FingerMove(Vector2 px) {
    Input::QueueContactMove(kFinger, px);
    Input::QueueMousePosition(px);
    finger_ = px;
}

void Autoplay::FingerUp() {
    Input::QueueContactUp(kFinger);
    Input::QueueMouseButton(0, false);
    fingerDown_ = false;
}

void Autoplay::Tap(Vector2 px) {
    // Tested when the gesture is queued, not when it plays. With the finger already held, a tap
    // becomes three steps: up, down, up.
    if (fingerDown_)
        steps_.push_back([this] { FingerUp(); });
    steps_.push_back([this, px] { FingerDown(px); });
    steps_.push_back([this] { FingerUp(); });
}

void Autoplay::Drag(Vector2 from, Vector2 to) {
    if (fingerDown_)
        steps_.push_back([this] { FingerUp(); });
    steps_.push_back([this, from] { FingerDown(from); });
    // Held still a moment so that the pick lands, then moved over a fifth of a second.
    steps_.push_back([] {});
    // From x 100 to x 220 the moves land on 110, 120 and so on up to 220. With the press, the two
    // still frames and the release, a drag takes 16 steps.
    constexpr int kMoves = 12;
    for (int i = 1; i <= kMoves; ++i) {
        const Vector2 p = from + (to - from) * (float(i) / float(kMoves));
        steps_.push_back([this, p] { FingerMove(p); });
    }
    steps_.push_back([] {});
    steps_.push_back([this] { FingerUp(); });
}

void Autoplay::Wait(float seconds) {
    // A little spread, as no two people wait alike; seeded, so a run repeats.
    std::uniform_real_distribution<float> spread(0.9f, 1.1f);
    // Pauses overlap rather than add up: after a tap's 0.35 s, a further Wait(1.0f) leaves 0.9 to
    // 1.1 s in all.
    waitSec_ = std::max(waitSec_, seconds * spread(random_));
}

bool Autoplay::TapObject(const GameObject* object) {
    // True means that the tap is queued, not that it has been played; on false nothing was queued
    // and no pause was set.
    if (!object || !object->activeInHierarchy())
        return false;
    const std::optional<Vector2> p = TouchPoint(object);
    if (!p)
        return false;
    Tap(*p);
    Wait(kAfterTapSec);
    return true;
}

// ---- Frame order -----------------------------------------------------------------------------

void Autoplay::BeforeFrame(float dt) {
    if (done_)
        return;
    // Counted ahead of the early returns, so gestures, pauses and time in the hangar are part of
    // the level's seconds.
    levelSec_ += dt;
    if (!steps_.empty()) {
        const auto step = std::move(steps_.front());
        steps_.pop_front();
        step();
        return;
    }
    // Reached only with no steps left, so a pause set together with a gesture starts after its
    // last step.
    if (waitSec_ > 0) {
        waitSec_ -= dt;
        return;
    }
    Decide(dt);
}

void Autoplay::AfterFrame(float dt) {
    if (done_)
        return;
    const EX_GameManager* director = FindObjectOfType<EX_GameManager>();
    const PlayerController* ship = FindObjectOfType<PlayerController>();
    // Only the level-end state counts, so heights during the run never enter the row.
    if (director && ship && director->state == STATE::LevelEnd)
        peakHeight_ = std::max(peakHeight_, ship->transform()->position().y);
    if (watchdog_.Observe(dt)) {
        stuck_ = true;
        stuckReport_ = watchdog_.Report();
        done_ = true;
    }
}

void Autoplay::Decide(float dt) {
    if (Panels())
        return;
    const EX_GameManager* director = FindObjectOfType<EX_GameManager>();
    if (!director)
        return;
    const std::string group = ShownSceneGroup();
    if (director->state == STATE::LevelEnd) {
        LevelEnd();
        return;
    }
    if (group == "Run" && director->state == STATE::Play) {
        Run(dt);
        return;
    }
    // Play and the level end are handled above because they may hold the finger across frames;
    // anywhere else it is lifted before something new is touched.
    if (fingerDown_) {
        FingerUp();
        return;
    }
    if (group == "Run") {
        // Before the start: TAP TO START, once the iris has opened.
        if (TapObject(Shown("Canvas/PlayUI/RunUI/StartButton"))) {
            // Taken again here, so that money spent in the hangar does not lower what the run is
            // said to have earned.
            moneyAtRunStart_ = Money();
            hangarDone_ = false;
        }
        return;
    }
    if (group == "Hangar") {
        if (!hangarDone_ && HangarAction()) {
            Wait(kAfterHangarActionSec);
            return;
        }
        // Stays set until the start button is tapped or a level is won, so later looks go straight
        // to the run button.
        hangarDone_ = true;
        TapObject(Shown("Canvas/HangarUI/RunButton"));
        // The iris takes the tap a moment to answer; wait rather than tap twice.
        Wait(1.0f);
    }
}

// ---- Panels and the level end ----------------------------------------------------------------

bool Autoplay::Panels() {
    if (Shown("Canvas/PlanetUnlockedPanel")) {
        TapObject(Shown("Canvas/PlanetUnlockedPanel/ContinueButton"));
        return true;
    }
    if (!Shown("Canvas/LevelCompletePanel"))
        return false;
    if (fingerDown_) {
        FingerUp();
        return true;
    }
    GameObject* next = Shown("Canvas/LevelCompletePanel/NextLevelButton");
    if (!next)
        return true;
    NoteLevelWon();
    // After the last wanted level the button is left untapped, and the game stays on the completed
    // level.
    if (done_)
        return true;
    TapObject(next);
    Wait(1.0f);
    return true;
}

void Autoplay::LevelEnd() {
    const EX_GameManager* director = FindObjectOfType<EX_GameManager>();
    const PlayerStatManager* stats = FindObjectOfType<PlayerStatManager>();
    // Noted on the first look that finds the stats, so later looks during the climb cannot
    // overwrite the values.
    if (!finishNoted_ && stats) {
        // The finish: what the run gathered.
        finishNoted_ = true;
        row_.fireRate = stats->BulletRate();
        row_.range = stats->BulletRange();
        row_.fuel = stats->CurrentShipFuel;
        row_.cargo = stats->CurrentShipCapacity;
    }
    // The leading :: is needed: inside this class the plain name means the method.
    const ::LevelEnd* flight = director ? director->levelEnd.get() : nullptr;
    if (flight && (flight->completed || flight->failed)) {
        if (fingerDown_)
            FingerUp();
        return;
    }
    GameObject* launch = Shown("Canvas/PlayUI/LevelEndUI/LaunchButton");
    if (launch) {
        TapObject(launch);
        return;
    }
    const PlayerController* ship = director ? director->player.get() : nullptr;
    // No release is queued, so the finger stays down over the following frames until the flight
    // completes or fails.
    if (ship && ship->canMove && !fingerDown_) {
        // Hold for the boost, low on the screen, clear of every control.
        FingerDown({float(Screen::width()) * 0.5f, float(Screen::height()) * 0.55f});
    }
}

void Autoplay::NoteLevelWon() {
    const IdleSceneController* hangar = FindObjectOfType<IdleSceneController>();
    const EX_GameManager* director = FindObjectOfType<EX_GameManager>();
    if (!hangar && director)
        hangar = director->idleSceneController.get();
    row_.level = int(rows_.size()) + 1;
    row_.seconds = levelSec_;
    row_.height = peakHeight_;
    row_.moneyHeld = Money();
    row_.moneyEarned = row_.moneyHeld - moneyAtRunStart_;
    row_.planetIndex = PlanetIndex();
    row_.planetReached = row_.planetIndex > planetIndexAtStart_;
    row_.shipIndex = Store::Current().GetInt(Keys::ShipIndex, Keys::ShipIndexDefault);
    if (hangar) {
        row_.gemTotal = hangar->TotalGemValueCount();
        const std::string pool = hangar->GemsInPool();
        // Gems are counted by their separators: two commas mean three gems, and an empty pool is
        // handled apart because it would count as one.
        row_.poolGems = pool.empty() ? 0 : int(std::count(pool.begin(), pool.end(), ',')) + 1;
    }
    rows_.push_back(row_);

    // The next level starts with the tap that follows.
    row_ = LevelRow{};
    levelSec_ = 0;
    finishNoted_ = false;
    peakHeight_ = 0;
    // Read from the stored row, since row_ has just been cleared. The next level is measured
    // against these values.
    planetIndexAtStart_ = rows_.back().planetIndex;
    moneyAtRunStart_ = rows_.back().moneyHeld;
    hangarDone_ = false;
    hangarMisses_ = 0;
    if (levelsWanted_ > 0 && levelsWon() >= levelsWanted_)
        done_ = true;
}

}  // namespace orbit::autoplay
