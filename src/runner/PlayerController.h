#pragma once
// The ship. During the run it flies forward along +z, turns the finger's sideways movement into
// sideways velocity, keeps to its lane, tilts its model into the turn, applies speed platforms
// and recovers from knock-backs, and fires its four guns in turn. During the level-end flight it
// climbs along its own forward axis while fuel lasts and noses over when the fuel runs out. It
// also picks the ship model to show and floats short messages above the ship.
//
// Sections of the implementation: PlayerController.cpp (set-up, frame order, ship models,
// messages), PlayerMovement.cpp (swerve, velocity step, tilt, clamp, climb), PlayerShooting.cpp
// (shot timer and firing) and PlayerContacts.cpp (triggers: interactables, finish, end money,
// leaving a platform).

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

namespace orbit {
class ParticleSystem;
class Rigidbody;
}  // namespace orbit

class PlayerController : public orbit::Component {
    ORBIT_COMPONENT(PlayerController)
public:
    enum class PlatformStates { none = 0, backward = 1, forward = 2, left = 3, right = 4 };

    float clampValue = 4;  // half-width of the lane: x stays in [-clampValue, +clampValue]
    bool canMove = true;   // steering and driving on
    bool canShoot = true;  // automatic fire on
    std::vector<int> EvolveReqList;                       // gem totals that evolve the ship
    std::vector<orbit::Ref<orbit::GameObject>> ShipList;  // one model per ship index
    // Sideways sensitivity at a screen `sidewaysReferenceWidth` pixels wide; it enters the
    // sideways target twice, so the target velocity is finger pixels per frame times its square.
    // Set by the scene (its tuning file): 0 until then, so a ship without it does not steer.
    float runSpeedSideways = 0;
    float runSpeed = 14;              // cruise speed, units per second
    float EndSpeed = 0;               // target speed of the level-end climb
    bool ObstacleHit = false;         // knock-back recovery running
    float slowFactor = 0.7f;          // forward factor on a backward platform
    float boostFactor = 1.5f;         // forward factor on a forward platform
    float RLPlatformSpeed = 12;       // sideways push on a left or right platform
    float currentPlatformFactor = 0;  // strength of the platform under the ship
    PlatformStates platformState = PlatformStates::none;
    orbit::Ref<orbit::GameObject> BulletSpawnPos;        // the muzzle
    orbit::Ref<orbit::ParticleSystem> MuzzleFlash;       // a puff at the muzzle on every shot
    int BulletIndex = 0;                                 // gun slot that fires next, 0 to 3
    orbit::Ref<orbit::GameObject> BulletTemplate;        // pooled bullet template
    orbit::Ref<orbit::GameObject> CanvasT;               // world canvas above the ship
    orbit::Ref<orbit::GameObject> AlertMessageTemplate;  // floating message with a label

    // Screen width (pixels) at which runSpeedSideways is meant. At start-up the sensitivity is
    // rescaled by sqrt(reference / actual width), so that a finger crossing the same share of
    // the screen steers the same on any screen. 0 keeps runSpeedSideways as it is.
    float sidewaysReferenceWidth = 1080;

    float currentSpeedSideways = 0;         // copied from runSpeedSideways at start-up
    float currentSpeed = 0;                 // copied from runSpeed at start-up
    orbit::Vector3 delta{0, 0, 0};          // this frame's swerve value
    float deltaLerp = 0;                    // smoothed tilt input
    orbit::Ref<orbit::Rigidbody> playerRb;  // found at start-up
    float shootTimer = 0.5f;                // fire accumulator; a shot at 1

    static constexpr int kGunCount = 4;

    // Shows only the model of the stored ship index.
    void SetShip();
    // The model of the stored ship index, or nullptr when ShipList has no such entry.
    orbit::GameObject* CurrentShip() const;
    // A message that floats up above the ship and fades.
    void AlertMessage(const std::string& message, const orbit::Color& col);

    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnTriggerEnter(orbit::Collider& other) override;
    void OnTriggerStay(orbit::Collider& other) override;
    void OnTriggerExit(orbit::Collider& other) override;

    void fields(orbit::FieldVisitor& v) override;
    void methods(orbit::MethodVisitor& m) override;

private:
    // PlayerMovement.cpp
    void ReadSwerve(bool levelEnd);
    void Movement();
    void VelocityStep();
    void Tilt();
    void UpdateTiltInput();
    void EndMovement();
    void ClampToLane();
    // PlayerShooting.cpp
    void ShotTimer();
    void Fire();
    // PlayerContacts.cpp
    void FinishSequence();
    void CollectEndMoney(orbit::Collider& other);

    orbit::Transform* ModelHolder() const;
    void FaceCanvasToCamera();
};

ORBIT_ENUM_NAMES(PlayerController::PlatformStates, "none", "backward", "forward", "left", "right");
