// The ship's side of its contacts: interactable pieces, the finish, end money and platforms.

#include "director/EX_CameraManager.h"
#include "director/EX_GameManager.h"
#include "framework/EndMoney.h"
#include "framework/IInteractable.h"
#include "levelend/LevelEnd.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/Tweens.h"
#include "runner/PlayerController.h"

// The checks are independent: a piece can both interact and carry a tag, and its interaction runs
// first.
void PlayerController::OnTriggerEnter(orbit::Collider& other) {
    orbit::GameObject* piece = other.gameObject();
    if (auto* interactable = piece->GetComponent<IInteractable>())
        interactable->Interact();
    if (piece->CompareTag("Finish"))
        FinishSequence();
    if (piece->CompareTag("EndMoney"))
        CollectEndMoney(other);
}

void PlayerController::OnTriggerExit(orbit::Collider& other) {
    if (other.CompareTag("Platform")) {
        // A factor of 1 is neutral, so leaving a platform undoes its effect on the speed.
        currentPlatformFactor = 1;
        platformState = PlatformStates::none;
    }
}

void PlayerController::FinishSequence() {
    EX_CameraManager::Instance()->ChangeCamState(CameraState::Finish, 0.35f);
    EX_GameManager* gm = EX_GameManager::Instance();
    // Leaving the Play state ends steering, shooting and lane clamping in PlayerController.
    gm->state = STATE::LevelEnd;
    // Kinematic, so that physics does not work against the tweens that place the ship.
    if (playerRb)
        playerRb->isKinematic = true;
    // In the LevelEnd state Update flies the ship only while canMove is set, so clearing it holds
    // the end flight back until it is set again.
    canMove = false;
    // Without a launch point only the move is skipped; the turn and the level end scene still
    // follow.
    if (gm->levelEnd && gm->levelEnd->PlayerPos) {
        orbit::Tweens::Move(transform(), gm->levelEnd->PlayerPos->position(), 0.5f);
    } else {
        orbit::Log::Error(
            "[PlayerController] the finish has no launch point "
            "(EX_GameManager.levelEnd.PlayerPos); the ship stays where it is");
    }
    orbit::Tweens::Rotate(transform(), {-90, 0, 0}, 0.5f, orbit::RotateMode::Fast);
    gm->ShowLevelEndScene();
}

void PlayerController::CollectEndMoney(orbit::Collider& other) {
    // Off at once, so a ship that stays inside collects the pickup only once.
    other.SetEnabled(false);
    auto* money = other.gameObject()->GetComponent<EndMoney>();
    // The collider is already off by now, so a wrongly tagged object is not reported on every
    // contact.
    if (!money) {
        orbit::Log::Error("[PlayerController] '" + other.gameObject()->path() +
                          "' is tagged EndMoney but has no EndMoney component");
        return;
    }
    EX_GameManager::Instance()->CollectEndMoney(money);
}
