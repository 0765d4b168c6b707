#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/BulletMemory.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsDebugDraw.h"
#include "platform/physics/PhysicsProxy.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/TriggerPairs.h"

namespace orbit {
namespace {

PhysicsWorld* existingWorld = nullptr;

constexpr float kFriction = 0.6f;
// Bullet's own thresholds (0.8 m/s) would stop a slowly drifting body after two seconds.
constexpr float kSleepLinear = 0.1f;
constexpr float kSleepAngular = 0.1f;
// Shapes thinner than this (a collider scaled to 0) are kept at this size.
constexpr float kMinExtent = 1e-4f;
constexpr float kMinMass = 1e-7f;

Pose ReadPose(const Transform& t) {
    return {t.position(), t.rotation()};
}

btTransform PoseToBt(const Pose& p) {
    return btTransform(ToBt(p.rotation), ToBt(p.position));
}

btTransform WithCenter(const Pose& p, const Vector3& center) {
    return btTransform(ToBt(p.rotation), ToBt(p.position + p.rotation * center));
}

size_t ChainKey(const Transform& t) {
    size_t key = 0;
    for (const Transform* p = t.parent(); p; p = p->parent())
        key = key * 1000003u ^ std::hash<const void*>()(p);
    return key;
}

std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& s) {
    switch (s.kind) {
        case ColliderShape::Kind::Box:
            return std::make_unique<btBoxShape>(ToBt(glm::max(s.halfExtents, Vector3(kMinExtent))));
        case ColliderShape::Kind::Sphere:
            return std::make_unique<btSphereShape>(std::max(s.radius, kMinExtent));
        case ColliderShape::Kind::Capsule: {
            const float r = std::max(s.radius, kMinExtent);
            const float cylinder = std::max(s.height - 2 * r, 0.0f);
            if (s.axis == 0)
                return std::make_unique<btCapsuleShapeX>(r, cylinder);
            if (s.axis == 2)
                return std::make_unique<btCapsuleShapeZ>(r, cylinder);
            return std::make_unique<btCapsuleShape>(r, cylinder);
        }
    }
    return std::make_unique<btSphereShape>(kMinExtent);
}

template <class Shape, class... Args>
void Renew(btCollisionShape& shape, Args... args) {
    auto* same = static_cast<Shape*>(&shape);
    std::destroy_at(same);
    std::construct_at(same, args...);
}

// Builds `s` anew in the storage of `shape`, which MakeShape made for `was`, when both are the
// same Bullet type: a collider whose size follows a tween changes shape at every step, and this
// costs no allocation. False when the type differs; `shape` is then untouched.
bool RenewShape(btCollisionShape& shape, const ColliderShape& was, const ColliderShape& s) {
    if (s.kind != was.kind || (s.kind == ColliderShape::Kind::Capsule && s.axis != was.axis))
        return false;
    switch (s.kind) {
        case ColliderShape::Kind::Box:
            Renew<btBoxShape>(shape, ToBt(glm::max(s.halfExtents, Vector3(kMinExtent))));
            return true;
        case ColliderShape::Kind::Sphere:
            Renew<btSphereShape>(shape, std::max(s.radius, kMinExtent));
            return true;
        case ColliderShape::Kind::Capsule: {
            const float r = std::max(s.radius, kMinExtent);
            const float cylinder = std::max(s.height - 2 * r, 0.0f);
            if (s.axis == 0)
                Renew<btCapsuleShapeX>(shape, r, cylinder);
            else if (s.axis == 2)
                Renew<btCapsuleShapeZ>(shape, r, cylinder);
            else
                Renew<btCapsuleShape>(shape, r, cylinder);
            return true;
        }
    }
    return false;
}

// The colliders on `go` and its children, active objects only.
void CollidersBelow(const GameObject& go, std::vector<Collider*>& out) {
    if (!go.activeInHierarchy())
        return;
    for (const auto& c : go.components()) {
        if (auto* collider = dynamic_cast<Collider*>(c.get()); collider && !c->isDestroying())
            out.push_back(collider);
    }
    for (const Transform* child : go.transform()->children())
        CollidersBelow(*child->gameObject(), out);
}

BodyProxy* OwnerOf(const btCollisionObject* o) {
    if (o->getUserIndex() == kBodyTag)
        return static_cast<BodyProxy*>(o->getUserPointer());
    if (o->getUserIndex() == kColliderTag)
        return static_cast<ColliderProxy*>(o->getUserPointer())->owner;
    return nullptr;
}

GameObject* ObjectOf(const btCollisionObject* o) {
    if (o->getUserIndex() == kBodyTag)
        return static_cast<BodyProxy*>(o->getUserPointer())->body->gameObject();
    return static_cast<ColliderProxy*>(o->getUserPointer())->collider->gameObject();
}

bool IsTrigger(const btCollisionObject* o) {
    return o->getUserIndex() == kColliderTag &&
           static_cast<ColliderProxy*>(o->getUserPointer())->trigger;
}

// The collider hit on `o`; for a body, `childIndex` names the part of its compound shape.
Collider* ColliderOf(const btCollisionObject* o, int childIndex) {
    if (o->getUserIndex() == kColliderTag)
        return static_cast<ColliderProxy*>(o->getUserPointer())->collider;
    const auto* body = static_cast<BodyProxy*>(o->getUserPointer());
    if (childIndex < 0 || childIndex >= body->compound->getNumChildShapes())
        return body->parts.empty() ? nullptr : body->parts.front()->collider;
    const auto* part =
        static_cast<ColliderProxy*>(body->compound->getChildShape(childIndex)->getUserPointer());
    return part ? part->collider : nullptr;
}

// Pairs for the solver: solid shapes only, never two that cannot move, never two of one body.
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
            !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask)) {
            return false;
        }
        const auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
        const auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
        if (a->isStaticOrKinematicObject() && b->isStaticOrKinematicObject())
            return false;
        const BodyProxy* owner = OwnerOf(a);
        return !owner || owner != OwnerOf(b);
    }
};

struct QueryFilter {
    int layerMask;
    bool hitTriggers;

    bool Accepts(const btBroadphaseProxy* proxy) const {
        if (proxy->m_collisionFilterGroup == kNoGroup)
            return false;
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (!hitTriggers && IsTrigger(o))
            return false;
        const int layer = ObjectOf(o)->layer;
        return layer >= 0 && layer < 32 && (layerMask & (1 << layer)) != 0;
    }
};

// Hits at fraction 0 are shapes the query starts inside; those are not hits.
struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
    RayCallback(const btVector3& from, const btVector3& to, QueryFilter f)
        : ClosestRayResultCallback(from, to), filter(f) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Accepts(proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        if (r.m_hitFraction <= 0)
            return m_closestHitFraction;
        childIndex = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorld);
    }
    QueryFilter filter;
    int childIndex = -1;
};

struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
    SweepCallback(const btVector3& from, const btVector3& to, QueryFilter f)
        : ClosestConvexResultCallback(from, to), filter(f) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Accepts(proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
        if (r.m_hitFraction <= 0)
            return m_closestHitFraction;
        childIndex = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorld);
    }
    QueryFilter filter;
    int childIndex = -1;
};

// Whether trigger `self` can make a pair with the object behind `proxy`: never with a shape of
// its own body, and only where at least one side has a body.
bool CanPair(const ColliderProxy& self, const btBroadphaseProxy* proxy) {
    if (proxy->m_collisionFilterGroup == kNoGroup)
        return false;
    const BodyProxy* owner = OwnerOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return self.owner ? owner != self.owner : owner != nullptr;
}

// A trigger with no body of its own, or one whose shape is the body's, is a collider proxy's
// object; a trigger is never part of a compound.
ColliderProxy* TriggerOf(const btCollisionObject* o) {
    if (o->getUserIndex() != kColliderTag)
        return nullptr;
    auto* p = static_cast<ColliderProxy*>(o->getUserPointer());
    return p->trigger ? p : nullptr;
}

// What one trigger overlaps of one other object; the pairs go to `found` as
// (trigger object, other object, first, second).
struct FoundPair {
    const btCollisionObject* trigger;
    const btCollisionObject* other;
    Collider* first;
    Collider* second;
};

struct TriggerContacts : btCollisionWorld::ContactResultCallback {
    TriggerContacts(ColliderProxy& s, const btCollisionObject& o, std::vector<FoundPair>& f)
        : self(s), otherObject(o), found(f) {}
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        const btCollisionObjectWrapper* other =
            w0->getCollisionObject() == self.object.get() ? w1 : w0;
        auto* op = static_cast<ColliderProxy*>(other->getCollisionShape()->getUserPointer());
        // Some shape pairs also report near misses, within Bullet's contact margin.
        if (!op || op == &self || cp.getDistance() > 0)
            return 0;
        Collider* first = self.collider;
        Collider* second = op->collider;
        if (op->trigger && second->creationOrder() < first->creationOrder())
            std::swap(first, second);
        found.push_back({self.object.get(), &otherObject, first, second});
        return 0;
    }
    ColliderProxy& self;
    const btCollisionObject& otherObject;
    std::vector<FoundPair>& found;
};

// The objects whose bounds overlap a box, for the trigger search.
struct BoundsQuery : btBroadphaseAabbCallback {
    explicit BoundsQuery(std::vector<const btCollisionObject*>& o) : out(o) {}
    bool process(const btBroadphaseProxy* proxy) override {
        out.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
    std::vector<const btCollisionObject*>& out;
};

struct LineAdapter : btIDebugDraw {
    explicit LineAdapter(PhysicsDebugDraw& d) : out(d) {}
    void drawLine(const btVector3& from, const btVector3& to, const btVector3& c) override {
        out.DrawLine(ToVec(from), ToVec(to), Color(c.x(), c.y(), c.z()));
    }
    void drawContactPoint(const btVector3&, const btVector3&, btScalar, int,
                          const btVector3&) override {}
    void reportErrorWarning(const char* text) override {
        Log::Warning(std::string("Physics debug draw: ") + text);
    }
    void draw3dText(const btVector3&, const char*) override {}
    void setDebugMode(int m) override { mode = m; }
    int getDebugMode() const override { return mode; }

    PhysicsDebugDraw& out;
    int mode = DBG_DrawWireframe;
};

// A kinematic shape that moved since the last step travels within the step (Bullet derives
// its velocity from the two poses) and wakes what it touches; one that stayed put sleeps, so
// that bodies resting on it can sleep too.
void Follow(btRigidBody& rb, bool moved) {
    if (moved) {
        rb.forceActivationState(DISABLE_DEACTIVATION);
        return;
    }
    rb.forceActivationState(ISLAND_SLEEPING);
    rb.setLinearVelocity(btVector3(0, 0, 0));
    rb.setAngularVelocity(btVector3(0, 0, 0));
    rb.setInterpolationWorldTransform(rb.getWorldTransform());
}

void MakeKinematicFlags(btRigidBody& rb, bool trigger) {
    int flags = rb.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT;
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    if (trigger)
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    rb.setCollisionFlags(flags);
}

btVector3 LinearFactor(RigidbodyConstraints c) {
    using RC = RigidbodyConstraints;
    return btVector3(HasAll(c, RC::FreezePositionX) ? 0 : 1, HasAll(c, RC::FreezePositionY) ? 0 : 1,
                     HasAll(c, RC::FreezePositionZ) ? 0 : 1);
}

btVector3 AngularFactor(RigidbodyConstraints c) {
    using RC = RigidbodyConstraints;
    return btVector3(HasAll(c, RC::FreezeRotationX) ? 0 : 1, HasAll(c, RC::FreezeRotationY) ? 0 : 1,
                     HasAll(c, RC::FreezeRotationZ) ? 0 : 1);
}

// Bullet's default pools hold 4,096 contact manifolds and collision algorithms, about 4 MB
// written through at start; a run touches a few dozen at most, and what outgrows the pools
// comes from Bullet's allocator instead.
btDefaultCollisionConstructionInfo SmallPools() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 256;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    return info;
}

}  // namespace

struct PhysicsWorld::Impl {
    btDefaultCollisionConfiguration config{SmallPools()};
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    // Colliders without a body that nothing able to pair with them comes near: Bullet's step
    // walks every object it holds several times, so a long track's far pieces wait here, where
    // only queries look, until a body comes within reach (see Reach).
    std::unique_ptr<btDbvtBroadphase> farBroadphase;
    std::unique_ptr<btCollisionWorld> far;
    PairFilter filter;
    // In the order they entered the world, which is the order Bullet sees them in.
    std::vector<std::unique_ptr<BodyProxy>> bodies;
    std::vector<std::unique_ptr<ColliderProxy>> colliders;
    TriggerPairs pairs;
    Vector3 gravity{0, 0, 0};
    // Trigger overlaps as of the last step, kept for as long as neither object moves: only the
    // objects that moved (or came, or changed shape) are searched again, through the broadphase,
    // so a step costs what moves rather than how many triggers the scene holds.
    std::vector<FoundPair> overlaps;
    std::vector<btCollisionObject*> moved;
    std::vector<const btCollisionObject*> candidates;
    // The colliders on each object, so that a moved transform marks what sits on it and below
    // it, and a step reads the poses of those alone.
    std::unordered_multimap<const Transform*, ColliderProxy*> onTransform;
    // Moves at every add or removal of a collider.
    uint64_t collidersVersion = 0;
    // The colliders at and below transforms that move with many children (the ship, a bullet
    // and their parts), kept until an object joins or moves in the scene order or a collider
    // comes or goes: a moving subtree is then not walked at every step.
    struct Below {
        const Transform* root = nullptr;
        uint64_t order = 0, colliders = 0, used = 0;
        std::vector<ColliderProxy*> list;
    };
    std::array<Below, 16> belowCache;
    std::vector<ColliderProxy*> belowWalk;
    uint64_t belowClock = 0;
    // Colliders that a dynamic body carries outside its compound shape (triggers, children).
    std::vector<ColliderProxy*> carried;
    bool carriedStale = true;
    // Colliders to look at in the next step: their settings or transforms changed, they just
    // came into the world, or they moved at the last step and may go to sleep now. A steady
    // step looks at these alone.
    std::vector<ColliderProxy*> touched, touching;
    // Colliders of a body outside its compound shape (triggers, children), in placing order.
    std::vector<ColliderProxy*> owned;
    // Colliders without a body that are in the dynamics world, near a body.
    std::vector<ColliderProxy*> near;
    // The bounds of what can make pairs (bodies and their colliders), each grown by how far it
    // may travel in a step.
    struct Reacher {
        btVector3 lo, hi;
    };
    std::vector<Reacher> reachers;
    std::vector<ColliderProxy*> arriving;
    // Records of colliders and bodies that left, kept for the next to come (a pooled bullet
    // coming back), so that taking part again does not allocate them anew.
    std::vector<std::unique_ptr<ColliderProxy>> spareColliders;
    std::vector<std::unique_ptr<BodyProxy>> spareBodies;
    std::vector<decltype(onTransform)::node_type> spareNodes;
    std::vector<Collider*> below;
    std::vector<ColliderProxy*> orphans;

    void Build();
    void AddToWorld(BodyProxy& b);
    void AddToWorld(ColliderProxy& p);
    BodyProxy* FindOwner(const Collider& c) const;
    void Place(ColliderProxy& p);
    void Unplace(ColliderProxy& p);
    void Reshape(ColliderProxy& p, const ColliderShape& shape);
    void RebuildCompound(BodyProxy& b);
    void UpdateMass(BodyProxy& b);
    void ApplyGravity(BodyProxy& b);
    void ApplyConstraints(BodyProxy& b);
    void ApplySettings(BodyProxy& b);
    void Sync(bool forStep);
    void Touch(ColliderProxy& p);
    btCollisionWorld& WorldOf(const ColliderProxy& p);
    void Reach(float dt);
    void Park(ColliderProxy& p);
    void Unpark(ColliderProxy& p);
    void TakeMoves();
    void MarkStale(const Transform& t);
    void ProxiesBelow(const Transform& t, std::vector<ColliderProxy*>& out, size_t& walked);
    void Step(float dt);
    void WriteBack();
    void DetectTriggers();
    void Moved(btCollisionObject& o);
    void Forget(btCollisionObject& o);
    void Search(btCollisionObject& o);
};

void PhysicsWorld::Impl::Build() {
    for (btCollisionObject* o : moved)
        o->setUserIndex2(0);
    moved.clear();
    overlaps.clear();
    far.reset();
    farBroadphase.reset();
    world.reset();
    solver.reset();
    broadphase.reset();
    dispatcher.reset();
    dispatcher = std::make_unique<btCollisionDispatcher>(&config);
    broadphase = std::make_unique<btDbvtBroadphase>();
    farBroadphase = std::make_unique<btDbvtBroadphase>();
    far = std::make_unique<btCollisionWorld>(dispatcher.get(), farBroadphase.get(), &config);
    far->setForceUpdateAllAabbs(false);
    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    world = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(),
                                                      solver.get(), &config);
    world->getPairCache()->setOverlapFilterCallback(&filter);
    // Shapes that do not move keep their bounds; the world updates the ones it moves.
    world->setForceUpdateAllAabbs(false);
    gravity = Physics::gravity;
    world->setGravity(ToBt(gravity));
}

void PhysicsWorld::Impl::AddToWorld(BodyProxy& b) {
    const int group = b.parts.empty() ? kNoGroup : kSolidGroup;
    world->addRigidBody(b.rb.get(), group, group);
    ApplyGravity(b);
    Moved(*b.rb);
}

void PhysicsWorld::Impl::AddToWorld(ColliderProxy& p) {
    const int group = p.trigger ? kTriggerGroup : kSolidGroup;
    const int mask = p.trigger ? kNoGroup : kSolidGroup;
    if (p.parked) {
        far->addCollisionObject(p.object.get(), group, mask);
        return;
    }
    world->addRigidBody(p.object.get(), group, mask);
    p.awake = true;
    Moved(*p.object);
}

btCollisionWorld& PhysicsWorld::Impl::WorldOf(const ColliderProxy& p) {
    return p.parked ? *far : *world;
}

void PhysicsWorld::Impl::Touch(ColliderProxy& p) {
    if (p.listed)
        return;
    p.listed = true;
    touched.push_back(&p);
}

BodyProxy* PhysicsWorld::Impl::FindOwner(const Collider& c) const {
    for (const Transform* t = c.transform(); t; t = t->parent()) {
        if (Rigidbody* rb = t->gameObject()->GetComponent<Rigidbody>(); rb && rb->proxy_)
            return rb->proxy_;
    }
    return nullptr;
}

void PhysicsWorld::Impl::Place(ColliderProxy& p) {
    Collider& c = *p.collider;
    Unplace(p);
    const Transform& t = *c.transform();
    p.owner = FindOwner(c);
    p.trigger = c.isTrigger;
    p.inCompound = p.owner && p.owner->body->gameObject() == c.gameObject() && !p.trigger;
    p.chainKey = ChainKey(t);
    p.scale = t.lossyScale();
    p.stale = false;
    carriedStale = true;
    p.built = c.ScaledShape(p.scale);
    p.shape = MakeShape(p.built);
    p.shape->setUserPointer(&p);
    p.synced = p.stepped = ReadPose(t);
    p.wake = true;
    p.settingsChanged = false;
    Touch(p);
    if (p.inCompound) {
        auto& parts = p.owner->parts;
        auto at = std::find_if(parts.begin(), parts.end(), [&](const ColliderProxy* q) {
            return q->collider->creationOrder() > c.creationOrder();
        });
        parts.insert(at, &p);
        RebuildCompound(*p.owner);
        return;
    }
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, p.shape.get());
    info.m_friction = kFriction;
    info.m_restitution = 0;
    p.object = std::make_unique<btRigidBody>(info);
    MakeKinematicFlags(*p.object, p.trigger);
    p.object->setUserPointer(&p);
    p.object->setUserIndex(kColliderTag);
    const btTransform pose = WithCenter(p.synced, p.built.center);
    p.object->setWorldTransform(pose);
    p.object->setInterpolationWorldTransform(pose);
    if (p.owner)
        owned.push_back(&p);
    // Without a body it waits with the far pieces; the next step brings it in if a body is
    // within reach (see Reach).
    p.parked = !p.owner;
    AddToWorld(p);
    if (!p.parked)
        Follow(*p.object, p.trigger);
}

void PhysicsWorld::Impl::Unplace(ColliderProxy& p) {
    if (p.inCompound && p.owner) {
        std::erase(p.owner->parts, &p);
        RebuildCompound(*p.owner);
    }
    if (p.object) {
        if (p.parked) {
            far->removeCollisionObject(p.object.get());
        } else {
            Forget(*p.object);
            world->removeRigidBody(p.object.get());
            std::erase(p.owner ? owned : near, &p);
        }
        p.object.reset();
    }
    p.parked = false;
    p.shape.reset();
    p.inCompound = false;
    p.owner = nullptr;
    carriedStale = true;
}

void PhysicsWorld::Impl::Reshape(ColliderProxy& p, const ColliderShape& shape) {
    if (!p.inCompound && !p.parked) {
        // The pairs and contact caches built for the old shape go while it still exists.
        Forget(*p.object);
        if (btBroadphaseProxy* handle = p.object->getBroadphaseHandle())
            world->getPairCache()->cleanProxyFromPairs(handle, dispatcher.get());
    }
    std::unique_ptr<btCollisionShape> old;
    if (!RenewShape(*p.shape, p.built, shape)) {
        old = std::move(p.shape);
        p.shape = MakeShape(shape);
    }
    p.built = shape;
    p.shape->setUserPointer(&p);
    p.wake = true;
    Touch(p);
    if (p.inCompound) {
        RebuildCompound(*p.owner);
        return;
    }
    // The object stays in the world (taking it out and back would give it a new broadphase
    // record); the broadphase finds its pairs again from the new bounds.
    p.object->setCollisionShape(p.shape.get());
    const btTransform pose = WithCenter(p.synced, p.built.center);
    p.object->setWorldTransform(pose);
    p.object->setInterpolationWorldTransform(pose);
    WorldOf(p).updateSingleAabb(p.object.get());
    if (p.parked)
        return;
    p.awake = true;
    Moved(*p.object);
}

void PhysicsWorld::Impl::RebuildCompound(BodyProxy& b) {
    const bool inWorld = b.rb->isInWorld();
    Forget(*b.rb);
    if (inWorld)
        world->removeRigidBody(b.rb.get());
    while (const int n = b.compound->getNumChildShapes())
        b.compound->removeChildShapeByIndex(n - 1);
    for (ColliderProxy* part : b.parts) {
        btTransform local(btQuaternion::getIdentity(), ToBt(part->built.center));
        b.compound->addChildShape(local, part->shape.get());
    }
    b.compound->recalculateLocalAabb();
    UpdateMass(b);
    b.wake = true;
    if (inWorld)
        AddToWorld(b);
    if (!b.kinematic)
        b.rb->activate(true);
}

void PhysicsWorld::Impl::UpdateMass(BodyProxy& b) {
    btRigidBody& rb = *b.rb;
    if (b.kinematic) {
        rb.setMassProps(0, btVector3(0, 0, 0));
        MakeKinematicFlags(rb, false);
    } else {
        btVector3 inertia(0, 0, 0);
        if (b.compound->getNumChildShapes() > 0) {
            b.compound->calculateLocalInertia(b.mass, inertia);
        } else {
            // No solid shape: turn like a ball of radius 0.5.
            inertia.setValue(0.1f * b.mass, 0.1f * b.mass, 0.1f * b.mass);
        }
        rb.setMassProps(b.mass, inertia);
        rb.setCollisionFlags(rb.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT |
                                                        btCollisionObject::CF_KINEMATIC_OBJECT));
    }
    rb.updateInertiaTensor();
}

void PhysicsWorld::Impl::ApplyGravity(BodyProxy& b) {
    btRigidBody& rb = *b.rb;
    if (b.gravity && !b.kinematic) {
        rb.setFlags(rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        rb.setGravity(ToBt(gravity));
    } else {
        rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        rb.setGravity(btVector3(0, 0, 0));
    }
}

void PhysicsWorld::Impl::ApplyConstraints(BodyProxy& b) {
    btRigidBody& rb = *b.rb;
    const btVector3 linear = LinearFactor(b.constraints);
    const btVector3 angular = AngularFactor(b.constraints);
    rb.setLinearFactor(linear);
    rb.setAngularFactor(angular);
    rb.setLinearVelocity(rb.getLinearVelocity() * linear);
    rb.setAngularVelocity(rb.getAngularVelocity() * angular);
}

void PhysicsWorld::Impl::ApplySettings(BodyProxy& b) {
    const Rigidbody& body = *b.body;
    btRigidBody& rb = *b.rb;
    bool massChanged = false;
    if (body.mass != b.requestedMass) {
        b.requestedMass = body.mass;
        b.mass = body.mass;
        if (!(b.mass >= kMinMass)) {
            Log::Warning("Rigidbody on '" + body.gameObject()->path() + "': mass " +
                         FormatFloat(body.mass) + " is not positive; using " +
                         FormatFloat(kMinMass));
            b.mass = kMinMass;
        }
        massChanged = true;
    }
    if (body.isKinematic != b.kinematic) {
        carriedStale = true;
        Forget(rb);
        world->removeRigidBody(&rb);
        b.kinematic = body.isKinematic;
        rb.setLinearVelocity(btVector3(0, 0, 0));
        rb.setAngularVelocity(btVector3(0, 0, 0));
        rb.clearForces();
        UpdateMass(b);
        rb.setInterpolationWorldTransform(rb.getWorldTransform());
        rb.setInterpolationLinearVelocity(btVector3(0, 0, 0));
        rb.setInterpolationAngularVelocity(btVector3(0, 0, 0));
        AddToWorld(b);
        rb.forceActivationState(b.kinematic ? ISLAND_SLEEPING : ACTIVE_TAG);
        rb.setDeactivationTime(0);
        b.stepped = b.synced;
        b.wake = true;
    } else if (massChanged && !b.kinematic) {
        UpdateMass(b);
    }
    if (body.useGravity != b.gravity) {
        b.gravity = body.useGravity;
        ApplyGravity(b);
        rb.activate(true);
    }
    if (body.constraints != b.constraints) {
        b.constraints = body.constraints;
        ApplyConstraints(b);
    }
}

void PhysicsWorld::Impl::Sync(bool forStep) {
    if (Physics::gravity != gravity) {
        gravity = Physics::gravity;
        world->setGravity(ToBt(gravity));
        for (auto& b : bodies) {
            ApplyGravity(*b);
            if (!b->kinematic)
                b->rb->activate(true);
        }
    }

    for (size_t i = 0; i < bodies.size(); ++i) {
        BodyProxy& b = *bodies[i];
        ApplySettings(b);
        Rigidbody& body = *b.body;
        Transform& t = *body.transform();
        if (forStep && (body.pendingPosition_ || body.pendingRotation_)) {
            if (body.pendingPosition_)
                t.SetPosition(*body.pendingPosition_);
            if (body.pendingRotation_)
                t.SetRotation(*body.pendingRotation_);
            body.pendingPosition_.reset();
            body.pendingRotation_.reset();
        }
        btRigidBody& rb = *b.rb;
        const Pose now = ReadPose(t);
        if (b.kinematic) {
            if (now != b.synced) {
                b.synced = now;
                rb.setWorldTransform(PoseToBt(now));
                world->updateSingleAabb(&rb);
                Moved(rb);
            }
            if (forStep) {
                Follow(rb, b.synced != b.stepped || b.wake);
                b.stepped = b.synced;
                b.wake = false;
            }
        } else if (now != b.synced) {
            // Code wrote the transform: the body goes there, keeping its velocity.
            b.synced = now;
            const btTransform pose = PoseToBt(now);
            rb.setWorldTransform(pose);
            rb.setInterpolationWorldTransform(pose);
            rb.activate(true);
            world->updateSingleAabb(&rb);
            Moved(rb);
        }
    }

    TakeMoves();
    // In creation order, as the colliders came into the world.
    touching.swap(touched);
    std::sort(touching.begin(), touching.end(), [](const ColliderProxy* a, const ColliderProxy* b) {
        return a->collider->creationOrder() < b->collider->creationOrder();
    });
    for (ColliderProxy* p : touching)
        p->listed = false;
    for (ColliderProxy* listed : touching) {
        ColliderProxy& p = *listed;
        Collider& c = *p.collider;
        // The transform is read only when something says it may have changed.
        if (c.isTrigger != p.trigger) {
            Place(p);
        } else if (!p.inCompound && p.stale) {
            // A body that comes or goes places the colliders it concerns itself (Add, Remove);
            // here only a new chain of parents can give a collider another body.
            const size_t key = ChainKey(*c.transform());
            if (p.chainKey != key) {
                p.chainKey = key;
                if (FindOwner(c) != p.owner)
                    Place(p);
            }
        }
        const bool stale = p.stale;
        p.stale = false;
        if (stale)
            p.scale = c.transform()->lossyScale();
        if (stale || p.settingsChanged) {
            p.settingsChanged = false;
            const ColliderShape shape = c.ScaledShape(p.scale);
            if (shape != p.built)
                Reshape(p, shape);
        }
        if (p.inCompound)
            continue;
        btRigidBody& obj = *p.object;
        if (stale || p.wake) {
            const Pose now = ReadPose(*c.transform());
            if (now != p.synced || p.wake) {
                p.synced = now;
                obj.setWorldTransform(WithCenter(now, p.built.center));
                WorldOf(p).updateSingleAabb(&obj);
                if (!p.parked)
                    Moved(obj);
            }
        }
        if (!forStep) {
            // The step still has to take up the new pose.
            Touch(p);
            continue;
        }
        const bool move = p.synced != p.stepped || p.wake;
        if (p.parked) {
            // Bullet derives a kinematic shape's velocity from where it was at the last step;
            // kept for when the collider comes into reach.
            obj.setInterpolationWorldTransform(WithCenter(p.stepped, p.built.center));
        } else if (move || p.awake) {
            // What stays put sleeps, triggers too: their overlaps are kept from the step they
            // were found in until one of the two moves (see DetectTriggers).
            Follow(obj, move);
        }
        p.awake = move;
        p.stepped = p.synced;
        p.wake = false;
        // One that moved is looked at again, to put it to sleep if it stays.
        if (move)
            Touch(p);
    }
    touching.clear();
}

void PhysicsWorld::Impl::TakeMoves() {
    Transform::TakeChanged([this](const Transform& t) {
        // One below a changed transform is marked with it.
        for (const Transform* above = t.parent(); above; above = above->parent()) {
            if (above->changePending())
                return;
        }
        MarkStale(t);
    });
}

void PhysicsWorld::Impl::MarkStale(const Transform& t) {
    const uint64_t order = Engine::Get().orderVersion();
    ++belowClock;
    Below* slot = nullptr;
    for (Below& b : belowCache) {
        if (b.root == &t && b.order == order && b.colliders == collidersVersion) {
            slot = &b;
            break;
        }
    }
    if (!slot) {
        // A subtree of a few transforms costs less to walk than to keep.
        constexpr size_t kWorthKeeping = 8;
        belowWalk.clear();
        size_t walked = 0;
        ProxiesBelow(t, belowWalk, walked);
        if (walked < kWorthKeeping) {
            for (ColliderProxy* p : belowWalk) {
                p->stale = true;
                Touch(*p);
            }
            return;
        }
        Below& oldest =
            *std::min_element(belowCache.begin(), belowCache.end(),
                              [](const Below& a, const Below& b) { return a.used < b.used; });
        oldest.list.swap(belowWalk);
        oldest.root = &t;
        oldest.order = order;
        oldest.colliders = collidersVersion;
        slot = &oldest;
    }
    slot->used = belowClock;
    for (ColliderProxy* p : slot->list) {
        p->stale = true;
        Touch(*p);
    }
}

void PhysicsWorld::Impl::ProxiesBelow(const Transform& t, std::vector<ColliderProxy*>& out,
                                      size_t& walked) {
    ++walked;
    const auto [from, to] = onTransform.equal_range(&t);
    for (auto it = from; it != to; ++it)
        out.push_back(it->second);
    for (const Transform* child : t.children())
        ProxiesBelow(*child, out, walked);
}

void PhysicsWorld::Impl::Step(float dt) {
    Sync(true);
    Reach(dt);
    for (auto& b : bodies) {
        if (b->kinematic)
            continue;
        btRigidBody& rb = *b->rb;
        const Rigidbody& body = *b->body;
        if (rb.isActive() && (body.drag > 0 || body.angularDrag > 0)) {
            rb.setLinearVelocity(rb.getLinearVelocity() / (1 + dt * std::max(body.drag, 0.0f)));
            rb.setAngularVelocity(rb.getAngularVelocity() /
                                  (1 + dt * std::max(body.angularDrag, 0.0f)));
        }
        b->beforeStep = rb.getWorldTransform();
    }
    // One step of exactly dt: no substeps and no interpolation.
    world->stepSimulation(dt, 0, dt);
    WriteBack();
    DetectTriggers();
    pairs.Publish();
}

void PhysicsWorld::Impl::WriteBack() {
    for (auto& b : bodies) {
        if (b->kinematic)
            continue;
        btRigidBody& rb = *b->rb;
        const float maxSpin = std::max(b->body->maxAngularVelocity, 0.0f);
        const btVector3 spin = rb.getAngularVelocity();
        if (spin.length2() > maxSpin * maxSpin)
            rb.setAngularVelocity(spin * (maxSpin / spin.length()));
        const btTransform& pose = rb.getWorldTransform();
        if (pose == b->beforeStep)
            continue;
        Transform& t = *b->body->transform();
        t.SetPosition(ToVec(pose.getOrigin()));
        t.SetRotation(ToQuat(pose.getRotation()));
        b->synced = ReadPose(t);
        world->updateSingleAabb(&rb);
        Moved(rb);
    }
    // Triggers and child colliders of dynamic bodies have just been carried along.
    if (carriedStale) {
        carriedStale = false;
        carried.clear();
        for (ColliderProxy* p : owned) {
            if (!p->owner->kinematic)
                carried.push_back(p);
        }
    }
    for (ColliderProxy* p : carried) {
        const Pose now = ReadPose(*p->collider->transform());
        if (now != p->synced) {
            p->synced = now;
            p->object->setWorldTransform(WithCenter(now, p->built.center));
            world->updateSingleAabb(p->object.get());
            Moved(*p->object);
            Touch(*p);
        }
    }
}

namespace {

// How near a body's bounds a collider without a body comes into the dynamics world, beyond how
// far the body may travel in the step, and how far it must be to go back out: more than the
// contact margins, and apart, so that a piece at the edge does not go in and out every step.
constexpr float kReachIn = 2.0f;
constexpr float kReachOut = 4.0f;

bool Overlap(const btVector3& lo0, const btVector3& hi0, const btVector3& lo1,
             const btVector3& hi1) {
    return lo0.x() <= hi1.x() && lo1.x() <= hi0.x() && lo0.y() <= hi1.y() && lo1.y() <= hi0.y() &&
           lo0.z() <= hi1.z() && lo1.z() <= hi0.z();
}

// What the far world finds within a box.
struct FarQuery : btBroadphaseAabbCallback {
    explicit FarQuery(std::vector<ColliderProxy*>& o) : out(o) {}
    bool process(const btBroadphaseProxy* proxy) override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        out.push_back(static_cast<ColliderProxy*>(o->getUserPointer()));
        return true;
    }
    std::vector<ColliderProxy*>& out;
};

}  // namespace

void PhysicsWorld::Impl::Reach(float dt) {
    // What can pair with a collider without a body: the bodies' solid shapes and the colliders
    // they carry, grown by twice what their velocity, with what forces and gravity add to it,
    // covers in the step (their poses after the step are where contacts are found).
    reachers.clear();
    const auto add = [&](const btCollisionObject& o, const BodyProxy* owner) {
        btVector3 lo, hi;
        o.getCollisionShape()->getAabb(o.getWorldTransform(), lo, hi);
        float travel = 0;
        if (owner && !owner->kinematic) {
            const btRigidBody& rb = *owner->rb;
            const float arm = ((hi - lo) * 0.5f).length() +
                              ((lo + hi) * 0.5f - rb.getWorldTransform().getOrigin()).length();
            const btVector3 pull = rb.getTotalForce() * rb.getInvMass() + rb.getGravity();
            const float speed = rb.getLinearVelocity().length() + pull.length() * dt;
            travel = 2 * dt * (speed + rb.getAngularVelocity().length() * arm);
        }
        const btVector3 grow(travel, travel, travel);
        reachers.push_back({lo - grow, hi + grow});
    };
    for (auto& b : bodies) {
        if (!b->parts.empty())
            add(*b->rb, b.get());
    }
    for (ColliderProxy* p : owned)
        add(*p->object, p->owner);

    // Out: what no longer has anything within reach, moving or not (a moving one keeps its
    // bounds up to date out there, and comes back in when a body is near).
    const btVector3 out(kReachOut, kReachOut, kReachOut);
    for (size_t i = near.size(); i-- > 0;) {
        ColliderProxy& p = *near[i];
        const btBroadphaseProxy& h = *p.object->getBroadphaseHandle();
        const bool reached = std::any_of(reachers.begin(), reachers.end(), [&](const Reacher& r) {
            return Overlap(h.m_aabbMin, h.m_aabbMax, r.lo - out, r.hi + out);
        });
        if (!reached)
            Park(p);
    }
    // In: what comes within reach, in creation order, as the world would have held it.
    arriving.clear();
    FarQuery query(arriving);
    const btVector3 in(kReachIn, kReachIn, kReachIn);
    for (const Reacher& r : reachers)
        farBroadphase->aabbTest(r.lo - in, r.hi + in, query);
    std::sort(arriving.begin(), arriving.end(), [](const ColliderProxy* a, const ColliderProxy* b) {
        return a->collider->creationOrder() < b->collider->creationOrder();
    });
    arriving.erase(std::unique(arriving.begin(), arriving.end()), arriving.end());
    for (ColliderProxy* p : arriving)
        Unpark(*p);
}

void PhysicsWorld::Impl::Park(ColliderProxy& p) {
    Forget(*p.object);
    world->removeRigidBody(p.object.get());
    std::erase(near, &p);
    p.parked = true;
    AddToWorld(p);
}

void PhysicsWorld::Impl::Unpark(ColliderProxy& p) {
    far->removeCollisionObject(p.object.get());
    p.parked = false;
    near.push_back(&p);
    const bool moving = p.awake;
    AddToWorld(p);
    // It meets what it reaches in this very step; one that moved wakes what it touches.
    Follow(*p.object, moving);
    p.awake = moving;
}

void PhysicsWorld::Impl::Moved(btCollisionObject& o) {
    // User index 2 marks an object already on the list.
    if (o.getUserIndex2() == 1)
        return;
    o.setUserIndex2(1);
    moved.push_back(&o);
}

void PhysicsWorld::Impl::Forget(btCollisionObject& o) {
    std::erase_if(overlaps, [&](const FoundPair& f) { return f.trigger == &o || f.other == &o; });
    // Off the list too, so that coming back into the world puts it on again.
    if (o.getUserIndex2() == 1) {
        std::erase(moved, &o);
        o.setUserIndex2(0);
    }
}

void PhysicsWorld::Impl::Search(btCollisionObject& o) {
    if (!o.getBroadphaseHandle() || o.getBroadphaseHandle()->m_collisionFilterGroup == kNoGroup)
        return;
    btVector3 lo, hi;
    o.getCollisionShape()->getAabb(o.getWorldTransform(), lo, hi);
    candidates.clear();
    BoundsQuery query(candidates);
    broadphase->aabbTest(lo, hi, query);
    ColliderProxy* self = TriggerOf(&o);
    for (const btCollisionObject* c : candidates) {
        if (c == &o)
            continue;
        // A pair of two objects that both moved is searched from the first of them only.
        if (c->getUserIndex2() == 2)
            continue;
        auto* other = const_cast<btCollisionObject*>(c);
        // Each trigger of the pair tests from its own side, as a search from it would.
        if (self && CanPair(*self, c->getBroadphaseHandle())) {
            TriggerContacts found(*self, *c, overlaps);
            world->contactPairTest(&o, other, found);
        }
        if (ColliderProxy* t = TriggerOf(c); t && CanPair(*t, o.getBroadphaseHandle())) {
            TriggerContacts found(*t, o, overlaps);
            world->contactPairTest(other, &o, found);
        }
    }
}

void PhysicsWorld::Impl::DetectTriggers() {
    if (!moved.empty()) {
        // What moved overlaps anew; everything else overlaps as it did.
        std::erase_if(overlaps, [](const FoundPair& f) {
            return f.trigger->getUserIndex2() == 1 || f.other->getUserIndex2() == 1;
        });
        for (btCollisionObject* o : moved) {
            Search(*o);
            o->setUserIndex2(2);
        }
        for (btCollisionObject* o : moved)
            o->setUserIndex2(0);
        moved.clear();
    }
    for (const FoundPair& f : overlaps)
        pairs.Found(*f.first, *f.second);
}

// ---- PhysicsWorld ---------------------------------------------------------------------------

PhysicsWorld& PhysicsWorld::Get() {
    static PhysicsWorld world;
    return world;
}

PhysicsWorld* PhysicsWorld::Existing() {
    return existingWorld;
}

PhysicsWorld::PhysicsWorld() : impl_((InstallBulletMemory(), std::make_unique<Impl>())) {
    impl_->Build();
    existingWorld = this;
    // From here on changed transforms are collected for the steps (see Sync).
    Transform::TakeChanged([](const Transform&) {});
    // Getting the engine here makes it outlive this world at exit; the engine installs the world.
    Engine::Get();
}

PhysicsWorld::~PhysicsWorld() {
    existingWorld = nullptr;
    Engine::Get().RemoveSystem(this);
    for (auto& b : impl_->bodies)
        b->body->proxy_ = nullptr;
    for (auto& p : impl_->colliders)
        p->collider->proxy_ = nullptr;
    impl_->far.reset();
    impl_->world.reset();
}

void PhysicsWorld::FixedStep() {
    if (Time::fixedDeltaTime > 0)
        impl_->Step(Time::fixedDeltaTime);
}

void PhysicsWorld::OnSceneUnloaded() {
    Impl& w = *impl_;
    w.pairs.DropDead();
    // A fresh Bullet world, so that a reloaded scene replays exactly; survivors go back in the
    // order they first came in.
    for (auto& b : w.bodies)
        w.world->removeRigidBody(b->rb.get());
    for (auto& p : w.colliders) {
        if (p->object && p->parked)
            w.far->removeCollisionObject(p->object.get());
        else if (p->object)
            w.world->removeRigidBody(p->object.get());
    }
    w.Build();
    for (auto& b : w.bodies)
        w.AddToWorld(*b);
    for (auto& p : w.colliders) {
        if (p->object)
            w.AddToWorld(*p);
    }
}

void PhysicsWorld::Add(Collider& collider) {
    if (collider.proxy_)
        return;
    Impl& w = *impl_;
    std::unique_ptr<ColliderProxy> proxy;
    if (w.spareColliders.empty()) {
        proxy = std::make_unique<ColliderProxy>();
    } else {
        proxy = std::move(w.spareColliders.back());
        w.spareColliders.pop_back();
    }
    proxy->collider = &collider;
    collider.proxy_ = proxy.get();
    ++w.collidersVersion;
    ColliderProxy& p = *proxy;
    w.colliders.push_back(std::move(proxy));
    if (w.spareNodes.empty()) {
        w.onTransform.emplace(collider.transform(), &p);
    } else {
        auto node = std::move(w.spareNodes.back());
        w.spareNodes.pop_back();
        node.key() = collider.transform();
        node.mapped() = &p;
        w.onTransform.insert(std::move(node));
    }
    w.Place(p);
}

void PhysicsWorld::Remove(Collider& collider) {
    ColliderProxy* p = collider.proxy_;
    if (!p)
        return;
    Impl& w = *impl_;
    ++w.collidersVersion;
    w.pairs.Left(collider);
    w.Unplace(*p);
    if (p->listed)
        std::erase(w.touched, p);
    const auto [from, to] = w.onTransform.equal_range(collider.transform());
    for (auto it = from; it != to; ++it) {
        if (it->second == p) {
            w.spareNodes.push_back(w.onTransform.extract(it));
            break;
        }
    }
    collider.proxy_ = nullptr;
    const auto it = std::find_if(w.colliders.begin(), w.colliders.end(),
                                 [p](const auto& q) { return q.get() == p; });
    if (it != w.colliders.end()) {
        std::unique_ptr<ColliderProxy> spare = std::move(*it);
        w.colliders.erase(it);
        *spare = ColliderProxy{};
        w.spareColliders.push_back(std::move(spare));
    }
}

void PhysicsWorld::Add(Rigidbody& body) {
    if (body.proxy_)
        return;
    Impl& w = *impl_;
    std::unique_ptr<BodyProxy> proxy;
    if (w.spareBodies.empty()) {
        proxy = std::make_unique<BodyProxy>();
    } else {
        proxy = std::move(w.spareBodies.back());
        w.spareBodies.pop_back();
    }
    BodyProxy& b = *proxy;
    b.body = &body;
    b.compound = std::make_unique<btCompoundShape>();
    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, b.compound.get());
    info.m_friction = kFriction;
    info.m_restitution = 0;
    info.m_linearSleepingThreshold = kSleepLinear;
    info.m_angularSleepingThreshold = kSleepAngular;
    b.rb = std::make_unique<btRigidBody>(info);
    b.rb->setUserPointer(&b);
    b.rb->setUserIndex(kBodyTag);
    b.synced = b.stepped = ReadPose(*body.transform());
    const btTransform pose = PoseToBt(b.synced);
    b.rb->setWorldTransform(pose);
    b.rb->setInterpolationWorldTransform(pose);

    // Start from the opposite of every setting so that ApplySettings takes all of them up.
    b.kinematic = body.isKinematic;
    b.requestedMass = body.mass + 1;
    b.gravity = !body.useGravity;
    b.constraints = ~body.constraints;
    body.proxy_ = &b;
    w.bodies.push_back(std::move(proxy));
    w.UpdateMass(b);
    w.AddToWorld(b);
    w.ApplySettings(b);
    if (b.kinematic) {
        Follow(*b.rb, false);
    } else {
        b.rb->setLinearVelocity(ToBt(body.velocity_) * b.rb->getLinearFactor());
        b.rb->setAngularVelocity(ToBt(body.angularVelocity_) * b.rb->getAngularFactor());
        b.rb->forceActivationState(ACTIVE_TAG);
    }
    // Colliders of this object and its children may belong to the new body now.
    w.below.clear();
    CollidersBelow(*body.gameObject(), w.below);
    for (Collider* c : w.below) {
        if (c->proxy_)
            w.Place(*c->proxy_);
    }
}

void PhysicsWorld::Remove(Rigidbody& body) {
    BodyProxy* b = body.proxy_;
    if (!b)
        return;
    Impl& w = *impl_;
    if (!b->kinematic) {
        body.velocity_ = ToVec(b->rb->getLinearVelocity());
        body.angularVelocity_ = ToVec(b->rb->getAngularVelocity());
    }
    body.proxy_ = nullptr;
    w.Forget(*b->rb);
    w.world->removeRigidBody(b->rb.get());
    std::vector<ColliderProxy*>& orphans = w.orphans;
    orphans = b->parts;
    for (ColliderProxy* p : w.owned) {
        if (p->owner == b)
            orphans.push_back(p);
    }
    std::sort(orphans.begin(), orphans.end(), [](const ColliderProxy* x, const ColliderProxy* y) {
        return x->collider->creationOrder() < y->collider->creationOrder();
    });
    for (ColliderProxy* p : orphans) {
        if (!p->inCompound)
            std::erase(w.owned, p);
        // Detached by hand: the compound goes with the body.
        p->owner = nullptr;
        p->inCompound = false;
    }
    b->parts.clear();
    const auto it =
        std::find_if(w.bodies.begin(), w.bodies.end(), [b](const auto& q) { return q.get() == b; });
    if (it != w.bodies.end()) {
        std::unique_ptr<BodyProxy> spare = std::move(*it);
        w.bodies.erase(it);
        // The parts keep their capacity; everything else starts afresh.
        spare->rb.reset();
        spare->compound.reset();
        spare->body = nullptr;
        spare->wake = true;
        w.spareBodies.push_back(std::move(spare));
    }
    for (ColliderProxy* p : orphans)
        w.Place(*p);
}

void PhysicsWorld::SettingsChanged(Collider& collider) {
    if (ColliderProxy* p = collider.proxy_) {
        p->settingsChanged = true;
        impl_->Touch(*p);
    }
}

Rigidbody* PhysicsWorld::AttachedBody(const Collider& collider) const {
    const ColliderProxy* p = collider.proxy_;
    return p && p->owner ? p->owner->body : nullptr;
}

void PhysicsWorld::ApplySettings(BodyProxy& body) {
    impl_->ApplySettings(body);
}

void PhysicsWorld::SyncTransforms() {
    impl_->Sync(false);
}

bool PhysicsWorld::Cast(const Vector3& origin, float radius, const Vector3& direction,
                        RaycastHit& hit, float maxDistance, int layerMask,
                        QueryTriggerInteraction triggers) {
    hit = RaycastHit{};
    const float length = glm::length(direction);
    if (!(length > 0) || !std::isfinite(length) || !(maxDistance > 0))
        return false;
    const float distance = std::min(maxDistance, Physics::kMaxCastDistance);
    impl_->Sync(false);
    const Vector3 to = origin + direction / length * distance;
    const QueryFilter filter{layerMask, triggers == QueryTriggerInteraction::Collide ||
                                            (triggers == QueryTriggerInteraction::UseGlobal &&
                                             Physics::queriesHitTriggers)};
    const btCollisionObject* object = nullptr;
    int childIndex = -1;
    float fraction = 1;
    // The far pieces answer too; the nearer hit of the two worlds wins.
    btCollisionWorld* worlds[] = {impl_->world.get(), impl_->far.get()};
    // Each world's callback starts at the hit so far, so what it finds is nearer.
    const auto keep = [&](const auto& cb, const btCollisionObject* found) {
        if (!found)
            return;
        object = found;
        childIndex = cb.childIndex;
        fraction = cb.m_closestHitFraction;
        hit.point = ToVec(cb.m_hitPointWorld);
        hit.normal = ToVec(cb.m_hitNormalWorld);
    };
    if (radius > 0) {
        const btSphereShape sphere(radius);
        const btTransform from(btQuaternion::getIdentity(), ToBt(origin));
        const btTransform until(btQuaternion::getIdentity(), ToBt(to));
        for (btCollisionWorld* world : worlds) {
            SweepCallback cb(ToBt(origin), ToBt(to), filter);
            cb.m_closestHitFraction = fraction;
            world->convexSweepTest(&sphere, from, until, cb);
            // Not hasHit(): a sweep's looks at the fraction, which starts at the other world's hit.
            keep(cb, cb.m_hitCollisionObject);
        }
    } else {
        for (btCollisionWorld* world : worlds) {
            RayCallback cb(ToBt(origin), ToBt(to), filter);
            cb.m_closestHitFraction = fraction;
            world->rayTest(ToBt(origin), ToBt(to), cb);
            keep(cb, cb.m_collisionObject);
        }
    }
    if (!object)
        return false;
    if (glm::length(hit.normal) > 0)
        hit.normal = glm::normalize(hit.normal);
    hit.collider = ColliderOf(object, childIndex);
    hit.distance = fraction * distance;
    return hit.collider != nullptr;
}

void PhysicsWorld::DrawColliders(PhysicsDebugDraw& draw) {
    Impl& w = *impl_;
    w.Sync(false);
    LineAdapter adapter(draw);
    w.world->setDebugDrawer(&adapter);
    for (auto& p : w.colliders) {
        btVector3 color(0.6f, 0.6f, 0.6f);
        btTransform pose;
        if (p->trigger) {
            color.setValue(0.2f, 1.0f, 0.2f);
        } else if (p->owner && p->owner->kinematic) {
            color.setValue(0.3f, 0.6f, 1.0f);
        } else if (p->owner && p->inCompound) {
            color = p->owner->rb->isActive() ? btVector3(1.0f, 0.6f, 0.1f)
                                             : btVector3(0.5f, 0.3f, 0.05f);
        }
        if (p->inCompound) {
            pose = p->owner->rb->getWorldTransform() *
                   btTransform(btQuaternion::getIdentity(), ToBt(p->built.center));
        } else {
            pose = p->object->getWorldTransform();
        }
        w.world->debugDrawObject(pose, p->shape.get(), color);
    }
    w.world->setDebugDrawer(nullptr);
}

size_t PhysicsWorld::colliderCount() const {
    return impl_->colliders.size();
}

size_t PhysicsWorld::bodyCount() const {
    return impl_->bodies.size();
}

size_t PhysicsWorld::triggerPairCount() const {
    return impl_->pairs.pairCount();
}

}  // namespace orbit
