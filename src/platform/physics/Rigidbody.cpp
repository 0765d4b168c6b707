/*
 * Sends velocity, force and pose calls either to the Bullet body or to values kept on the
 * component, depending on whether proxy_ is set. OnEnable and OnDisable hand the component to
 * PhysicsWorld and take it back; without a proxy, velocities live in velocity_ and
 * angularVelocity_ and poses go straight to the transform. Calls that touch the Bullet body go
 * through Synced first, so that settings written as plain fields reach it before it is read or
 * changed.
 */
#include "platform/physics/Rigidbody.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Interpolation.h"
#include "platform/core/Time.h"
#include "platform/physics/PhysicsProxy.h"
#include "platform/physics/PhysicsWorld.h"

namespace orbit {
namespace {

// Zeroes the frozen components of v: with FreezePositionY, (1, 2, 3) becomes (1, 0, 3).
Vector3 Masked(const Vector3& v, RigidbodyConstraints c, bool rotation) {
    using RC = RigidbodyConstraints;
    const RC x = rotation ? RC::FreezeRotationX : RC::FreezePositionX;
    const RC y = rotation ? RC::FreezeRotationY : RC::FreezePositionY;
    const RC z = rotation ? RC::FreezeRotationZ : RC::FreezePositionZ;
    return {HasAll(c, x) ? 0 : v.x, HasAll(c, y) ? 0 : v.y, HasAll(c, z) ? 0 : v.z};
}

// Shortens a spin to the limit but keeps its axis: (0, 14, 0) with a limit of 7 becomes (0, 7, 0).
// A negative limit counts as zero, and a zero spin never reaches the division.
Vector3 ClampSpin(const Vector3& w, float maxSpin) {
    maxSpin = std::max(maxSpin, 0.0f);
    const float length = glm::length(w);
    return length > maxSpin ? w * (maxSpin / length) : w;
}

}  // namespace

Rigidbody::~Rigidbody() {
    if (proxy_) {
        // Asks only for a world that exists, so that destroying a body does not create one.
        if (PhysicsWorld* world = PhysicsWorld::Existing())
            world->Remove(*this);
    }
}

// Null means the body is outside the world; callers must handle that before using rb.
BodyProxy* Rigidbody::Synced() const {
    if (proxy_)
        PhysicsWorld::Get().ApplySettings(*proxy_);
    return proxy_;
}

Vector3 Rigidbody::velocity() const {
    const BodyProxy* b = Synced();
    return b ? ToVec(b->rb->getLinearVelocity()) : velocity_;
}

void Rigidbody::SetVelocity(const Vector3& v) {
    BodyProxy* b = Synced();
    if (!b) {
        velocity_ = Masked(v, constraints, false);
        return;
    }
    if (b->kinematic)
        return;
    // Bullet's setLinearVelocity does not apply the linear factor itself, so it is multiplied in
    // here to hold frozen axes at zero.
    b->rb->setLinearVelocity(ToBt(v) * b->rb->getLinearFactor());
    // Setting a velocity does not wake a sleeping Bullet body; without this it would stay where it
    // is.
    b->rb->activate(true);
}

Vector3 Rigidbody::angularVelocity() const {
    const BodyProxy* b = Synced();
    return b ? ToVec(b->rb->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vector3& w) {
    BodyProxy* b = Synced();
    // Masked before clamping, so that a frozen axis does not use up the limit. With X frozen and a
    // limit of 7, (24, 0, 7) keeps its z of 7; clamping first would cut it to 1.96.
    const Vector3 spin = ClampSpin(Masked(w, constraints, true), maxAngularVelocity);
    if (!b) {
        angularVelocity_ = spin;
        return;
    }
    if (b->kinematic)
        return;
    b->rb->setAngularVelocity(ToBt(spin));
    b->rb->activate(true);
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    BodyProxy* b = Synced();
    // An impulse is divided by mass: 10 on a mass of 2 adds 5 to the velocity. The floor keeps a
    // zero or negative mass out of the division.
    if (!b) {
        // Out of the world the body takes no step, so only instant changes have a meaning.
        if (mode == ForceMode::VelocityChange)
            velocity_ += Masked(force, constraints, false);
        else if (mode == ForceMode::Impulse)
            velocity_ += Masked(force, constraints, false) / std::max(mass, 1e-7f);
        return;
    }
    if (b->kinematic)
        return;
    btRigidBody& rb = *b->rb;
    switch (mode) {
        case ForceMode::Force:
            rb.applyCentralForce(ToBt(force));
            break;
        case ForceMode::Acceleration:
            // Bullet divides the gathered force by mass when it steps, so multiplying here cancels
            // that: an acceleration of 3 on a mass of 2 is a force of 6.
            rb.applyCentralForce(ToBt(force) * b->mass);
            break;
        case ForceMode::Impulse:
            rb.applyCentralImpulse(ToBt(force));
            break;
        case ForceMode::VelocityChange:
            // Unlike the apply calls above, this bypasses Bullet's own use of the linear factor,
            // so it is applied by hand.
            rb.setLinearVelocity(rb.getLinearVelocity() + ToBt(force) * rb.getLinearFactor());
            break;
    }
    rb.activate(true);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    BodyProxy* b = Synced();
    if (!b) {
        if (mode == ForceMode::VelocityChange)
            angularVelocity_ =
                ClampSpin(angularVelocity_ + Masked(torque, constraints, true), maxAngularVelocity);
        return;
    }
    if (b->kinematic)
        return;
    btRigidBody& rb = *b->rb;
    switch (mode) {
        case ForceMode::Force:
            rb.applyTorque(ToBt(torque));
            break;
        case ForceMode::Acceleration:
            // Torque is inertia times angular acceleration. Bullet keeps the inverse world
            // inertia, so it is inverted back.
            rb.applyTorque(rb.getInvInertiaTensorWorld().inverse() * ToBt(torque));
            break;
        case ForceMode::Impulse:
            rb.applyTorqueImpulse(ToBt(torque));
            break;
        case ForceMode::VelocityChange:
            rb.setAngularVelocity(rb.getAngularVelocity() + ToBt(torque) * rb.getAngularFactor());
            break;
    }
    // Catches Impulse and VelocityChange, which alter the spin at once. Force and Acceleration are
    // only gathered here and change it in the step.
    const Vector3 spin = ClampSpin(ToVec(rb.getAngularVelocity()), maxAngularVelocity);
    rb.setAngularVelocity(ToBt(spin));
    rb.activate(true);
}

Vector3 Rigidbody::position() const {
    const BodyProxy* b = Synced();
    return b ? ToVec(b->rb->getWorldTransform().getOrigin()) : transform()->position();
}

Quaternion Rigidbody::rotation() const {
    const BodyProxy* b = Synced();
    return b ? ToQuat(b->rb->getOrientation()) : transform()->rotation();
}

// Only stores a target while in the world, so a second call before the step replaces the first.
void Rigidbody::MovePosition(const Vector3& p) {
    if (proxy_)
        pendingPosition_ = p;
    else
        transform()->SetPosition(p);
}

void Rigidbody::MoveRotation(const Quaternion& q) {
    if (proxy_)
        pendingRotation_ = q;
    else
        transform()->SetRotation(q);
}

void Rigidbody::Sleep() {
    BodyProxy* b = Synced();
    if (!b || b->kinematic)
        return;
    b->rb->setLinearVelocity(btVector3(0, 0, 0));
    b->rb->setAngularVelocity(btVector3(0, 0, 0));
    // Forces already gathered go too, or they would push the body if it were woken before the next
    // step.
    b->rb->clearForces();
    b->rb->setActivationState(ISLAND_SLEEPING);
}

bool Rigidbody::IsSleeping() const {
    const BodyProxy* b = Synced();
    return b && !b->kinematic && b->rb->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::WakeUp() {
    BodyProxy* b = Synced();
    if (b && !b->kinematic)
        b->rb->activate(true);
}

void Rigidbody::fields(FieldVisitor& v) {
    v("mass", mass);
    v("drag", drag);
    v("angularDrag", angularDrag);
    v("useGravity", useGravity);
    v("isKinematic", isKinematic);
    v("constraints", constraints);
    v("maxAngularVelocity", maxAngularVelocity);
    v.Property<bool>(
        "interpolate", [this] { return interpolate_; },
        [this](const bool& on) { SetInterpolate(on); });
    // Visited after the settings, because the setters mask and clamp with constraints and
    // maxAngularVelocity.
    v.Property<Vector3>(
        "velocity", [this] { return velocity(); }, [this](const Vector3& x) { SetVelocity(x); });
    v.Property<Vector3>(
        "angularVelocity", [this] { return angularVelocity(); },
        [this](const Vector3& x) { SetAngularVelocity(x); });
}

void Rigidbody::OnEnable() {
    PhysicsWorld::Get().Add(*this);
    if (interpolate_)
        Interpolation::Track(transform());
}

void Rigidbody::OnDisable() {
    PhysicsWorld::Get().Remove(*this);
    // A pooled body starts over where it is next taken out, never drawn sliding there.
    Interpolation::Untrack(transform());
}

void Rigidbody::SetInterpolate(bool on) {
    interpolate_ = on;
    // While inactive only the flag is kept, and OnEnable starts the tracking later.
    if (on && isActiveAndEnabled())
        Interpolation::Track(transform());
    else if (!on)
        Interpolation::Untrack(transform());
}

}  // namespace orbit
