/*
 * Drives the player's ship according to the game state: Update runs steering and shooting during
 * play and the end flight after the finish, and LateUpdate keeps the ship in its lane. Start has
 * to run first, since it finds the rigidbody and derives the working speeds from the tuned ones.
 * Other methods pick the ship model from the stored index, float short messages on the ship's
 * canvas, and expose fields and methods by name.
 */
#include "runner/PlayerController.h"

#include <cmath>

#include "director/EX_GameManager.h"
#include "framework/Keys.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/store/Store.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"

using orbit::GameObject;
using orbit::Ref;

void PlayerController::Start() {
    playerRb = GetComponent<orbit::Rigidbody>();
    if (!playerRb)
        orbit::Log::Error("[PlayerController] '" + name() +
                          "' has no Rigidbody; the ship cannot move");
    const int width = orbit::Screen::width();
    // Wider screens get a lower sensitivity: at twice the reference width the factor is sqrt(0.5),
    // about 0.71, and a target speed that grows with the square is halved. A zero on either side
    // leaves the tuned value alone and avoids dividing by zero.
    if (sidewaysReferenceWidth > 0 && width > 0)
        runSpeedSideways *= std::sqrt(sidewaysReferenceWidth / float(width));
    // Copied after the scaling, so the working speed includes it.
    currentSpeedSideways = runSpeedSideways;
    currentSpeed = runSpeed;
}

void PlayerController::Update() {
    const STATE state = EX_GameManager::Instance()->state;
    // While canMove is off in this state the ship is left to the finish tweens. In states other
    // than LevelEnd and Play only the debug key below does anything.
    if (state == STATE::LevelEnd && canMove) {
        EndMovement();
    } else if (state == STATE::Play) {
        // Moving and shooting are switched separately, so a ship that is held still can go on
        // firing.
        if (canMove)
            Movement();
        if (canShoot)
            ShotTimer();
        FaceCanvasToCamera();
    }
    // A debug key that freezes and releases the ship, in every state.
    if (orbit::Input::GetKeyDown(orbit::KeyCode::S) && playerRb)
        playerRb->isKinematic = !playerRb->isKinematic;
}

void PlayerController::LateUpdate() {
    // Only during play, so the end flight is not held to the lane.
    if (EX_GameManager::Instance()->state == STATE::Play)
        ClampToLane();
}

GameObject* PlayerController::CurrentShip() const {
    const int index = orbit::Store::Current().GetInt(Keys::ShipIndex, Keys::ShipIndexDefault);
    // The index comes from the store and need not match the list, so a negative one, one past the
    // end and an empty slot all log an error and give nullptr. Callers have to check for it.
    if (index < 0 || index >= int(ShipList.size()) || !ShipList[index]) {
        orbit::Log::Error("[PlayerController] no ship model for ship index " +
                          std::to_string(index) + " (ShipList has " +
                          std::to_string(ShipList.size()) + ")");
        return nullptr;
    }
    return ShipList[index].get();
}

void PlayerController::SetShip() {
    // All models go off first, so at most one in the list is shown; if the stored index has no
    // model, none is.
    for (const Ref<GameObject>& ship : ShipList) {
        if (ship)
            ship->SetActive(false);
    }
    if (GameObject* ship = CurrentShip())
        ship->SetActive(true);
}

orbit::Transform* PlayerController::ModelHolder() const {
    // The holder is found by position, not by name: putting another child first changes what this
    // returns.
    return transform()->childCount() > 0 ? transform()->GetChild(0) : nullptr;
}

void PlayerController::FaceCanvasToCamera() {
    if (!CanvasT)
        return;
    if (orbit::Camera* camera = orbit::Camera::main())
        CanvasT->transform()->LookAt(camera->transform()->position());
}

void PlayerController::AlertMessage(const std::string& message, const orbit::Color& col) {
    // Both are needed: one is copied, the other becomes the copy's parent.
    if (!AlertMessageTemplate || !CanvasT) {
        orbit::Log::Error("[PlayerController] cannot show '" + message +
                          "': AlertMessageTemplate or CanvasT is not set");
        return;
    }
    GameObject* copy = orbit::Instantiate(AlertMessageTemplate.get(), CanvasT->transform());
    copy->SetActive(true);
    orbit::Transform* t = copy->transform();
    // A small random offset and a tilt in whole degrees keep messages shown close together from
    // lying exactly on top of each other.
    t->SetLocalPosition({orbit::Random::Range(-0.2f, 0.2f), orbit::Random::Range(-0.2f, 0.2f), 0});
    t->SetLocalEulerAngles({0, 0, float(orbit::Random::Range(-5, 5))});
    if (auto* label = copy->GetComponentInChildren<orbit::Text>(true)) {
        label->text = message;
        label->color = col;
        // Waits half a second and fades for another half, so the text is gone just as the
        // one-second rise below ends and destroys the copy.
        orbit::Tweens::Fade(label, 0.0f, 0.5f).SetDelay(0.5f);
    }
    // The copy may be destroyed before the tween completes, so the callback holds a Ref and checks
    // it instead of keeping a raw pointer.
    Ref<GameObject> handle(copy);
    orbit::Tweens::LocalMoveY(t, 1.0f, 1.0f).OnComplete([handle] {
        if (handle)
            orbit::Destroy(handle.get());
    });
}

// Gives the visitor each field under a name, some with a unit, a range and a description. The
// working values, such as currentSpeed and shootTimer, are listed along with the tuned ones.
void PlayerController::fields(orbit::FieldVisitor& v) {
    v("clampValue", clampValue,
      {.unit = "units",
       .min = 0,
       .max = 20,
       .description = "half the lane's width: the ship's x stays within it"});
    v("canMove", canMove);
    v("canShoot", canShoot);
    v("EvolveReqList", EvolveReqList);
    v("ShipList", ShipList);
    v("runSpeedSideways", runSpeedSideways,
      {.min = 0,
       .max = 10,
       .description =
           "sideways sensitivity at the reference width; the target speed grows with its square"});
    v("runSpeed", runSpeed,
      {.unit = "units/s", .min = 0, .max = 200, .description = "cruise speed down the track"});
    v("EndSpeed", EndSpeed);
    v("ObstacleHit", ObstacleHit);
    v("slowFactor", slowFactor,
      {.unit = "x", .min = 0, .max = 1, .description = "forward speed on a backward platform"});
    v("boostFactor", boostFactor,
      {.unit = "x", .min = 1, .max = 10, .description = "forward speed on a forward platform"});
    v("RLPlatformSpeed", RLPlatformSpeed,
      {.unit = "units/s",
       .min = 0,
       .max = 100,
       .description = "sideways push of a left or right platform"});
    v("currentPlatformFactor", currentPlatformFactor);
    v("platformState", platformState);
    v("BulletSpawnPos", BulletSpawnPos);
    v("MuzzleFlash", MuzzleFlash);
    v("BulletIndex", BulletIndex);
    v("BulletTemplate", BulletTemplate);
    v("CanvasT", CanvasT);
    v("AlertMessageTemplate", AlertMessageTemplate);
    v("sidewaysReferenceWidth", sidewaysReferenceWidth,
      {.unit = "px",
       .min = 0,
       .max = 10000,
       .description = "screen width the sensitivity is tuned at; 0 keeps it as set"});
    v("currentSpeedSideways", currentSpeedSideways);
    v("currentSpeed", currentSpeed);
    v("delta", delta);
    v("deltaLerp", deltaLerp);
    v("playerRb", playerRb);
    v("shootTimer", shootTimer);
    // Position and velocity are not members here: they are read from and written to the transform
    // and the rigidbody. The lambdas capture this, so they must not be called after the component
    // is gone.
    v.Property<orbit::Vector3>(
        "position", [this] { return transform()->position(); },
        [this](const orbit::Vector3& p) { transform()->SetPosition(p); });
    v.Property<orbit::Vector3>(
        "velocity", [this] { return playerRb ? playerRb->velocity() : orbit::Vector3(0); },
        [this](const orbit::Vector3& vel) {
            if (playerRb)
                playerRb->SetVelocity(vel);
        });
}

// Makes these methods callable by name through the visitor, bound to this instance.
void PlayerController::methods(orbit::MethodVisitor& m) {
    m("SetShip", this, &PlayerController::SetShip);
    m("CurrentShip", this, &PlayerController::CurrentShip);
    m("AlertMessage", this, &PlayerController::AlertMessage);
}
