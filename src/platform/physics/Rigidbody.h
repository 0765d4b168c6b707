#pragma once
// A rigid body. A dynamic body is moved by the physics step and writes its pose to its
// transform after each step; a kinematic body follows its transform (moved by code or tweens)
// and pushes dynamic bodies out of its way. Writing the transform of a dynamic body moves the
// body there, keeping its velocity.
//
// The settings below are plain fields and may change at any time; the body takes them up at
// its next use or physics step, whichever comes first. Switching between kinematic and dynamic
// leaves the body at rest (velocity and angular velocity zero); the body is woken.
// Velocities are in world units per second and radians per second.

#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/ForceMode.h"
#include "platform/physics/RigidbodyConstraints.h"

namespace orbit {

struct BodyProxy;

class Rigidbody : public Component {
    ORBIT_COMPONENT(Rigidbody)
public:
    ~Rigidbody() override;

    // Kilograms; values below 1e-7 are raised to it, with a warning.
    float mass = 1.0f;
    // Slows the velocity by a factor 1 / (1 + step * drag) each step.
    float drag = 0.0f;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    // Radians per second; faster spins are slowed to it.
    float maxAngularVelocity = 7.0f;

    // Drawn between the last two physics steps, so that it moves smoothly at any frame rate;
    // where the body is in the simulation does not change.
    bool interpolate() const { return interpolate_; }
    void SetInterpolate(bool on);

    Vector3 velocity() const;
    // Frozen axes keep their zero; a kinematic body ignores it (its motion comes from its
    // transform).
    void SetVelocity(const Vector3& v);
    Vector3 angularVelocity() const;
    void SetAngularVelocity(const Vector3& w);

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);

    // The body's pose in the physics world (its transform's, outside the world).
    Vector3 position() const;
    Quaternion rotation() const;
    // Moves the body at the next physics step: a kinematic body travels there within the step
    // (pushing what is in the way), a dynamic one is placed there.
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

    // Stops a dynamic body until something touches it or a velocity or force is applied.
    void Sleep();
    bool IsSleeping() const;
    void WakeUp();

    void fields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    // Takes up changed settings before the body is used.
    BodyProxy* Synced() const;

    BodyProxy* proxy_ = nullptr;
    // The body's motion while it is out of the world, restored when it comes back.
    Vector3 velocity_{0, 0, 0};
    Vector3 angularVelocity_{0, 0, 0};
    std::optional<Vector3> pendingPosition_;
    std::optional<Quaternion> pendingRotation_;
    bool interpolate_ = false;
};

}  // namespace orbit
