#pragma once
// World-wide physics settings and queries.
//
// Queries see the scene as it is at the call: transforms moved since the last physics step are
// taken up first. A collider that already overlaps the ray's origin or the sphere at its start
// is not hit.

#include <limits>

#include "platform/core/Math.h"

namespace orbit {

class Collider;
class PhysicsDebugDraw;
class Rigidbody;
class Transform;

enum class QueryTriggerInteraction {
    // As Physics::queriesHitTriggers says.
    UseGlobal,
    Ignore,
    Collide,
};

struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point{0, 0, 0};
    Vector3 normal{0, 0, 0};
    // From the origin to the hit along the direction (for a sphere cast, how far the sphere's
    // centre travelled).
    float distance = 0.0f;

    Rigidbody* rigidbody() const;
    Transform* transform() const;
};

struct Physics {
    static inline Vector3 gravity{0.0f, -9.81f, 0.0f};
    static inline bool queriesHitTriggers = true;

    static constexpr int kIgnoreRaycastLayer = 2;
    // Every layer but "Ignore Raycast".
    static constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    // Casts longer than this (an infinite one) are cut to it.
    static constexpr float kMaxCastDistance = 1.0e5f;

    // The first collider on a layer of `layerMask` along the ray. A zero direction or a
    // distance that is not positive finds nothing.
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = kInfinity, int layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Vector3& origin, const Vector3& direction,
                        float maxDistance = kInfinity, int layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // The first collider a sphere of `radius` touches as it moves from `origin` along
    // `direction`. A radius that is not positive finds nothing.
    static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                           RaycastHit& hit, float maxDistance = kInfinity,
                           int layerMask = kDefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Takes up transforms moved since the last step; queries do this themselves.
    static void SyncTransforms();
    // Draws every collider in the world as lines: triggers green, colliders without a body grey,
    // kinematic bodies blue, dynamic bodies orange (darker while asleep).
    static void DrawColliders(PhysicsDebugDraw& draw);
};

}  // namespace orbit
