/*
 * Advances two independent hints every frame, one for steering and one for boosting. Each first
 * checks its stored done flag, then whether the game is in the phase where the hint applies, and
 * then adds up the player's input. Reaching the threshold stores the flag and fades the hand;
 * below it, an idle hand is started. Leaving the phase clears the progress, so it has to be earned
 * within one run or climb.
 */
#include "director/FirstRunHints.h"

#include <algorithm>
#include <cmath>

#include "director/EX_GameManager.h"
#include "framework/Keys.h"
#include "hangar/HintHand.h"
#include "levelend/LevelEnd.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/store/Store.h"
#include "runner/PlayerController.h"

namespace {

bool Done(std::string_view key) {
    return orbit::Store::Current().GetInt(key, Keys::HintDoneDefault) == 1;
}

// A hint already followed: a fade in progress plays out, anything else is hidden.
void Settle(HintHand* hand) {
    if (hand->playing() && !hand->fading())
        hand->Stop();
}

}  // namespace

void FirstRunHints::Update() {
    UpdateSteer();
    UpdateBoost();
}

void FirstRunHints::UpdateSteer() {
    HintHand* hand = SteerHint.get();
    if (!hand)
        return;
    // Tested before the game state, so a fade begun when the hint was followed survives the end of
    // the run; the Stop below would cut it short.
    if (Done(Keys::HintSteerDone)) {
        Settle(hand);
        return;
    }
    if (EX_GameManager::Instance()->state != STATE::Play) {
        if (hand->playing())
            hand->Stop();
        steered_ = 0;
        return;
    }
    // A held game sees no steering, so a finger then (on a panel, say) is not a steer.
    if (!orbit::Time::paused && orbit::Input::touchCount() > 0) {
        // The floor of 1 keeps the division defined for a zero width. Strokes either way add up:
        // 60 pixels left and 60 right on a 1080-pixel width give about 0.11, past the default 0.1.
        const float width = float(std::max(1, orbit::Screen::width()));
        steered_ += std::fabs(orbit::Input::GetTouch(0).deltaPosition.x) / width;
    }
    if (steered_ >= SteerDoneWidth) {
        orbit::Store::Current().SetInt(Keys::HintSteerDone, 1);
        hand->FadeOut(FadeSeconds);
        return;
    }
    if (!hand->playing())
        hand->Play(SteerPath);
}

void FirstRunHints::UpdateBoost() {
    HintHand* hand = BoostHint.get();
    if (!hand)
        return;
    if (Done(Keys::HintBoostDone)) {
        Settle(hand);
        return;
    }
    const EX_GameManager* director = EX_GameManager::Instance();
    const PlayerController* ship = director->player.get();
    const LevelEnd* flight = director->levelEnd.get();
    // From the launch until the climb ends; parked at the launch point the ship cannot boost.
    const bool climbing = director->state == STATE::LevelEnd && ship && ship->canMove && flight &&
                          !flight->failed && !flight->completed;
    if (!climbing) {
        if (hand->playing())
            hand->Stop();
        held_ = 0;
        return;
    }
    if (orbit::Time::paused)
        return;
    // Lifting the finger restarts the count, so 0.3 s, a release and another 0.3 s stay below the
    // default 0.5. A pause returns earlier and leaves the count as it was.
    held_ = orbit::Input::touchCount() > 0 ? held_ + orbit::Time::deltaTime : 0;
    if (held_ >= BoostDoneSeconds) {
        orbit::Store::Current().SetInt(Keys::HintBoostDone, 1);
        hand->FadeOut(FadeSeconds);
        return;
    }
    // Three equal points keep the hand in one place, a press instead of a swipe.
    if (!hand->playing())
        hand->Play({BoostPoint, BoostPoint, BoostPoint});
}

void FirstRunHints::fields(orbit::FieldVisitor& v) {
    v("SteerHint", SteerHint);
    v("BoostHint", BoostHint);
    v("SteerPath", SteerPath);
    v("BoostPoint", BoostPoint);
    v("SteerDoneWidth", SteerDoneWidth);
    v("BoostDoneSeconds", BoostDoneSeconds);
    v("FadeSeconds", FadeSeconds);
}
