/*
 * Keeps parked copies of templates and hands them out in place of new objects. Awake fills one
 * FreeCopies ring per template, keyed by the template's instance ID. GetPooledObject draws from
 * that ring through Take, and ReturnToPool ends in ReturnNow, which finds the ring again by the
 * copy's name. A parked copy is both inactive and a child of poolParent, and that pair of
 * conditions is how a second return is recognised.
 */
#include "framework/ObjectPool.h"

#include <algorithm>
#include <cstdint>

#include "platform/tween/WaitForSeconds.h"

using orbit::GameObject;
using orbit::Ref;

orbit::Json orbit::FieldTraits<PooledObject>::ToJson(const PooledObject& p) {
    return {{"objectToPool", FieldTraits<Ref<GameObject>>::ToJson(p.objectToPool)},
            {"poolSize", p.poolSize}};
}

bool orbit::FieldTraits<PooledObject>::FromJson(PooledObject& p, const Json& j, std::string& e) {
    if (!j.is_object() || !j.contains("objectToPool")) {
        e = "expected { \"objectToPool\": path, \"poolSize\": n }";
        return false;
    }
    // Filled separately and assigned at the end, so a bad field leaves the caller's entry
    // untouched. An absent poolSize keeps the default of 10.
    PooledObject out;
    if (!FieldTraits<Ref<GameObject>>::FromJson(out.objectToPool, j["objectToPool"], e))
        return false;
    if (const auto size = j.find("poolSize"); size != j.end()) {
        // More copies than any scene needs would stall the start for nothing.
        constexpr int kMaxPoolSize = 10000;
        // The range is checked in 64 bits before the cast to int, so 4294967297 is refused and not
        // cut down to 1. A fraction such as 2.5 is no integer and is refused too.
        const bool inRange = size->is_number_unsigned()
                                 ? size->get<std::uint64_t>() <= std::uint64_t(kMaxPoolSize)
                                 : size->is_number_integer() && size->get<std::int64_t>() >= 0 &&
                                       size->get<std::int64_t>() <= kMaxPoolSize;
        if (!inRange) {
            e = "poolSize: expected a whole number from 0 to " + std::to_string(kMaxPoolSize) +
                ", not " +
                (size->is_structured() ? std::string(size->type_name()) : JsonText(*size));
            return false;
        }
        out.poolSize = int(size->get<std::int64_t>());
    }
    p = out;
    return true;
}

bool orbit::FieldTraits<PooledObject>::FromText(PooledObject& p, std::string_view t,
                                                std::string& e) {
    // An exception from parsing or converting becomes a false result with its message in e, so
    // callers handle it like a FromJson failure.
    try {
        return FromJson(p, ParseJson(t), e);
    } catch (const std::exception& ex) {
        e = ex.what();
        return false;
    }
}

void FreeCopies::Reserve(size_t n) {
    if (n <= ring_.size())
        return;
    // Oldest first from the start of the new list.
    std::vector<Ref<GameObject>> ring(n);
    // Unwraps the ring: with 4 slots, head_ at 3 and 2 copies, slots 3 and 0 move to 0 and 1.
    // Resizing in place would break the order, because the wrap point moves with the size. An
    // empty ring skips the loop, so the modulo never sees zero.
    for (size_t i = 0; i < count_; ++i)
        ring[i] = ring_[(head_ + i) % ring_.size()];
    ring_ = std::move(ring);
    head_ = 0;
}

void FreeCopies::PushBack(Ref<GameObject> copy) {
    // A full ring doubles, from 0 to 4 and then to 8. Growing first also keeps the modulo below
    // from dividing by zero.
    if (count_ == ring_.size())
        Reserve(std::max<size_t>(4, 2 * ring_.size()));
    ring_[(head_ + count_) % ring_.size()] = copy;
    ++count_;
}

Ref<GameObject> FreeCopies::PopFront() {
    // The caller must check empty() first: count_ is unsigned and would wrap round below zero.
    Ref<GameObject> front = ring_[head_];
    ring_[head_].reset();
    head_ = (head_ + 1) % ring_.size();
    --count_;
    return front;
}

void ObjectPool::Awake() {
    pooledObjects.clear();
    poolParent = GameObject::Create("Object Pool")->transform();
    for (const PooledObject& entry : objectsToPool) {
        GameObject* original = entry.objectToPool.get();
        if (!original) {
            orbit::Log::Error("ObjectPool: an entry of objectsToPool has no template");
            continue;
        }
        FreeCopies list;
        list.Reserve(size_t(entry.poolSize));
        for (int i = 0; i < entry.poolSize; ++i) {
            GameObject* copy = MakeCopy(original);
            copy->transform()->SetParent(poolParent.get(), true);
            list.PushBack(copy);
        }
        pooledObjects[original->instanceId()] = std::move(list);
    }
}

namespace {

// Walks the copy's whole hierarchy, so that whatever the components set aside is done when the
// copy is made and not at each hand-out.
void ReserveAll(GameObject& go) {
    for (const auto& c : go.components())
        c->Reserve();
    for (orbit::Transform* child : go.transform()->children())
        ReserveAll(*child->gameObject());
}

}  // namespace

// Leaves the copy inactive; Awake then parks it, while Take switches it on for use.
GameObject* ObjectPool::MakeCopy(GameObject* original) {
    GameObject* copy = orbit::Instantiate(original);
    copy->name = original->name;
    copy->SetActive(false);
    ReserveAll(*copy);
    return copy;
}

const PooledObject* ObjectPool::EntryFor(GameObject* original) const {
    for (const PooledObject& entry : objectsToPool) {
        if (entry.objectToPool.get() == original)
            return &entry;
    }
    return nullptr;
}

// Prefers the oldest parked copy and makes a new one only for a listed template. The result is
// null for a null or unlisted template. The copy is activated here, before GetPooledObject sets
// its parent and pose.
GameObject* ObjectPool::Take(GameObject* original) {
    if (!original)
        return nullptr;
    auto it = pooledObjects.find(original->instanceId());
    if (it != pooledObjects.end()) {
        auto& list = it->second;
        while (!list.empty()) {
            GameObject* copy = list.PopFront().get();
            if (!copy)
                continue;  // destroyed while parked; skip it
            copy->SetActive(true);
            return copy;
        }
    }
    if (!EntryFor(original)) {
        orbit::Log::Error("ObjectPool: '" + original->name + "' is not listed in objectsToPool");
        return nullptr;
    }
    GameObject* copy = MakeCopy(original);
    // Creates an empty ring if the template has none yet. The new copy is not put in it now; it
    // joins when it is returned.
    pooledObjects[original->instanceId()];
    copy->SetActive(true);
    return copy;
}

GameObject* ObjectPool::GetPooledObject(GameObject* original, orbit::Transform* parent) {
    GameObject* copy = Take(original);
    if (!copy)
        return nullptr;
    copy->transform()->SetParent(parent, true);
    // Only the position is reset, so the copy keeps its world rotation whatever the parent's is.
    copy->transform()->SetLocalPosition({0, 0, 0});
    return copy;
}

GameObject* ObjectPool::GetPooledObject(GameObject* original, const orbit::Vector3& position,
                                        const orbit::Quaternion& rotation,
                                        orbit::Transform* parent) {
    GameObject* copy = Take(original);
    if (!copy)
        return nullptr;
    copy->transform()->SetParent(parent, true);
    // The world pose is set after parenting, so the parent's own transform does not shift the
    // result.
    copy->transform()->SetPosition(position);
    copy->transform()->SetRotation(rotation);
    return copy;
}

void ObjectPool::ReturnToPool(GameObject* copy, float delay) {
    if (!copy)
        return;
    if (delay > 0) {
        orbit::StartRoutine(this, ReturnLater(Ref<GameObject>(copy), delay));
        return;
    }
    ReturnNow(copy);
}

// Holds a Ref across the wait and not a bare pointer, so a copy destroyed in the meantime is
// noticed and skipped.
orbit::Routine ObjectPool::ReturnLater(Ref<GameObject> copy, float delay) {
    co_await orbit::WaitForSeconds{delay};
    if (GameObject* go = copy.get())
        ReturnNow(go);
}

void ObjectPool::ReturnNow(GameObject* copy) {
    const PooledObject* entry = nullptr;
    for (const PooledObject& e : objectsToPool) {
        // The first entry with this name wins, so the templates in objectsToPool need distinct
        // names.
        if (e.objectToPool && e.objectToPool->name == copy->name) {
            entry = &e;
            break;
        }
    }
    if (!entry) {
        // Nothing of the pool's: it would be parked forever, so it goes.
        orbit::Log::Warning("ObjectPool: '" + copy->name + "' is no pooled copy; destroying it");
        orbit::Destroy(copy);
        return;
    }
    auto& list = pooledObjects[entry->objectToPool->instanceId()];
    // Both conditions are needed: a copy that was switched off while in use sits outside
    // poolParent and is still taken back.
    if (!copy->activeSelf() && copy->transform()->parent() == poolParent.get()) {
        // Already parked: a second return would hand the same copy out twice.
        orbit::Log::Warning("ObjectPool: '" + copy->name + "' was returned twice");
        return;
    }
    list.PushBack(copy);
    copy->transform()->SetParent(poolParent.get(), true);
    copy->transform()->SetPosition({0, 0, 0});
    // The parent overload of GetPooledObject keeps world rotation, so the next user of the copy
    // may start from the one set here.
    copy->transform()->SetRotation(orbit::Quaternion(1, 0, 0, 0));
    copy->SetActive(false);
}

int ObjectPool::FreeCount(GameObject* original) const {
    if (!original)
        return 0;
    auto it = pooledObjects.find(original->instanceId());
    // Copies destroyed while parked still count until Take reaches and drops them.
    return it == pooledObjects.end() ? 0 : int(it->second.size());
}

void ObjectPool::fields(orbit::FieldVisitor& v) {
    v("objectsToPool", objectsToPool);
    v("poolParent", poolParent);
}
