#pragma once
// Moves a hazard: an idle back-and-forth between its start and a target offset, and a hit
// movement that a bullet starts (a push along its forward axis over a set depth, with an
// optional sideways swing). A hit freezes the idle movement's depth; once the push has covered
// its depth, everything can stop.

#include "framework/IHitMovement.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

class ObstacleMovement : public orbit::Component, public IHitMovement {
    ORBIT_COMPONENT(ObstacleMovement)
public:
    bool isHit = false;
    bool hasIdleMovement = false;
    orbit::Vector3 target{0, 0, 0};  // idle offset from the start
    float targetTime = 0;            // seconds for one leg of the idle movement
    orbit::Vector3 startTarget{0, 0, 0};
    bool hasHitMovement = false;
    float movementTimeX = 0;              // seconds for one leg of the hit swing
    float movementSpeedZ = 0;             // units per second along the forward axis
    orbit::Vector3 movementDir{0, 0, 0};  // z: signed push depth; x: swing offset
    bool stopAllMovementOnDistanceComplete = false;
    bool isDistanceComplete = false;
    orbit::Vector3 startPosition{0, 0, 0};
    bool isTaked = false;  // while set the component does nothing
    float timer = 0;
    orbit::Vector3 hitTarget{0, 0, 0};

    // A ping-pong between 0 and `length`: up for `length` seconds, down for as many.
    static float PingPong(float t, float length);

    void Start() override;
    void FixedUpdate() override;

    bool HasHitMovement() const override { return hasHitMovement; }
    void Hit() override;

    void fields(orbit::FieldVisitor& v) override;
    void methods(orbit::MethodVisitor& m) override;

private:
    // Returns false when every movement has ended for this step.
    bool IdleMovement();
    void HitMovement();
};
