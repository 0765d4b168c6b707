#pragma once
// Ready-made, inactive copies of a fixed set of templates, handed out and taken back instead of
// creating and destroying objects. Free lists are first in, first out; a pool that runs dry grows
// by one copy for good. A copy carries exactly its template's name, which is how a returned copy
// finds its template again. Taking and returning allocate nothing once the pools are built.

#include <unordered_map>
#include <vector>

#include "framework/Singleton.h"
#include "platform/tween/Routine.h"

struct PooledObject {
    orbit::Ref<orbit::GameObject> objectToPool;  // the template
    int poolSize = 10;                           // copies made at start
};

template <>
struct orbit::FieldTraits<PooledObject> {
    static constexpr const char* name = "PooledObject";
    static Json ToJson(const PooledObject& p);
    static bool FromJson(PooledObject& p, const Json& j, std::string& e);
    static std::string ToText(const PooledObject& p) { return JsonText(ToJson(p)); }
    static bool FromText(PooledObject& p, std::string_view t, std::string& e);
    static void Remap(PooledObject& p, const RemapFn& fn) {
        FieldTraits<Ref<GameObject>>::Remap(p.objectToPool, fn);
    }
};

// The free copies of one template, oldest first: a ring over a list that grows only when it
// holds more copies than ever before (a pool that ran dry), so that steady play cycles copies
// through it without allocating.
class FreeCopies {
public:
    bool empty() const { return count_ == 0; }
    size_t size() const { return count_; }
    void Reserve(size_t n);
    void PushBack(orbit::Ref<orbit::GameObject> copy);
    orbit::Ref<orbit::GameObject> PopFront();

private:
    std::vector<orbit::Ref<orbit::GameObject>> ring_;
    size_t head_ = 0;
    size_t count_ = 0;
};

class ObjectPool : public Singleton<ObjectPool> {
    ORBIT_COMPONENT(ObjectPool)
public:
    std::vector<PooledObject> objectsToPool;
    orbit::Ref<orbit::Transform> poolParent;

    void Awake() override;

    // A copy parented to `parent` (world pose kept), then moved to the parent's origin.
    orbit::GameObject* GetPooledObject(orbit::GameObject* original, orbit::Transform* parent);
    // A copy parented to `parent` (none = the scene root), placed at a world pose.
    orbit::GameObject* GetPooledObject(orbit::GameObject* original, const orbit::Vector3& position,
                                       const orbit::Quaternion& rotation, orbit::Transform* parent);
    // Takes a handed-out copy back, after `delay` seconds of scaled time when positive.
    void ReturnToPool(orbit::GameObject* copy, float delay);

    // Free copies of a template (for the console and tests).
    int FreeCount(orbit::GameObject* original) const;

    void fields(orbit::FieldVisitor& v) override;

private:
    orbit::GameObject* Take(orbit::GameObject* original);
    orbit::GameObject* MakeCopy(orbit::GameObject* original);
    const PooledObject* EntryFor(orbit::GameObject* original) const;
    void ReturnNow(orbit::GameObject* copy);
    orbit::Routine ReturnLater(orbit::Ref<orbit::GameObject> copy, float delay);

    std::unordered_map<uint64_t, FreeCopies> pooledObjects;
};
