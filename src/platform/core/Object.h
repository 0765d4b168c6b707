#pragma once
// Every engine object (game objects and components) has a slot in one table. A handle is the
// slot index plus the slot's generation, so a handle to a destroyed object reads as null and a
// reused slot never answers for its previous owner.

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Assert.h"
#include "platform/core/KeptMemory.h"

namespace orbit {

// Objects come and go by the thousand at every scene load: the memory of one that goes is kept
// for the next of the same size (a handle is the slot, never the address, so a reused address
// answers for no one).
class Object : public KeptMemory::Kept {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint32_t slot() const { return slot_; }
    uint32_t generation() const { return generation_; }
    // A stable id for logs and the console: unique for the life of the process.
    uint64_t instanceId() const { return (uint64_t(generation_) << 32) | slot_; }

private:
    uint32_t slot_;
    uint32_t generation_;
};

namespace ObjectTable {
// The live object in `slot` if its generation matches, else nullptr.
Object* Resolve(uint32_t slot, uint32_t generation);
// Number of live objects (for leak checks in tests and the debug overlay).
size_t LiveCount();
}  // namespace ObjectTable

// Type-erased weak handle; Ref<T> adds the type.
class RefBase {
public:
    RefBase() = default;
    explicit RefBase(const Object* o)
        : slot_(o ? o->slot() : kNone), generation_(o ? o->generation() : 0) {}

    Object* object() const {
        return slot_ == kNone ? nullptr : ObjectTable::Resolve(slot_, generation_);
    }
    bool isNull() const { return object() == nullptr; }
    explicit operator bool() const { return object() != nullptr; }
    // Equal when both name the same live object. A handle to a destroyed object reads as null,
    // so it equals every other null handle, whatever slot it once named.
    bool operator==(const RefBase& o) const { return object() == o.object(); }
    void reset() {
        slot_ = kNone;
        generation_ = 0;
    }

protected:
    static constexpr uint32_t kNone = 0xffffffffu;
    uint32_t slot_ = kNone;
    uint32_t generation_ = 0;
};

// A weak handle to a T. It hands back exactly the constness it was given: a Ref<T> is made from
// a T*, a Ref<const T> from a const T* (or from a Ref<T>).
template <class T>
class Ref : public RefBase {
public:
    using Type = T;
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* o) : RefBase(o) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : RefBase(o.get()) {}

    T* get() const { return static_cast<T*>(object()); }
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }
    bool operator==(const Ref& o) const { return RefBase::operator==(o); }
    bool operator==(const T* o) const { return get() == o; }
    bool operator==(std::nullptr_t) const { return isNull(); }

private:
    T* Checked() const {
        T* p = get();
        ORBIT_ASSERT(p,
                     "used a Ref whose object is null or destroyed; test it with `if (ref)` "
                     "or keep the object alive");
        return p;
    }
};

}  // namespace orbit
