#include "platform/core/Object.h"

#include <new>

#include "platform/core/AddressSanitizer.h"

namespace orbit {
namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

struct Table {
    std::vector<Slot> slots;
    std::vector<uint32_t> freeList;
    size_t live = 0;
};

// Never destroyed: objects that outlive main (statics, a test that ends without a reset) still
// find their slot when they go.
Table& TheTable() {
    static Table* table = new Table;
    return *table;
}

// Sizes up to this are kept, in steps of kStep; larger objects go straight back.
constexpr std::size_t kStep = 8;
constexpr std::size_t kLargestKept = 2048;

// Address sanitizer builds give every object fresh memory, so that a use after destruction
// is still caught.
constexpr bool kKeepMemory = !kAddressSanitizer;

// Never destroyed, like the table.
std::vector<void*>& KeptMemory(std::size_t sizeClass) {
    static auto* const kept = new std::vector<std::vector<void*>>(kLargestKept / kStep + 1);
    return (*kept)[sizeClass];
}

}  // namespace

void* Object::operator new(std::size_t size) {
    const std::size_t sizeClass = (size + kStep - 1) / kStep;
    if (!kKeepMemory || size > kLargestKept)
        return ::operator new(size);
    std::vector<void*>& kept = KeptMemory(sizeClass);
    if (kept.empty())
        return ::operator new(sizeClass* kStep);
    void* memory = kept.back();
    kept.pop_back();
    return memory;
}

void Object::operator delete(void* memory, std::size_t size) noexcept {
    if (!memory)
        return;
    if (!kKeepMemory || size > kLargestKept) {
        ::operator delete(memory);
        return;
    }
    try {
        KeptMemory((size + kStep - 1) / kStep).push_back(memory);
    } catch (const std::bad_alloc&) {
        ::operator delete(memory);
    }
}

Object::Object() {
    Table& t = TheTable();
    if (t.freeList.empty()) {
        slot_ = uint32_t(t.slots.size());
        t.slots.push_back({});
    } else {
        slot_ = t.freeList.back();
        t.freeList.pop_back();
    }
    Slot& s = t.slots[slot_];
    s.object = this;
    generation_ = s.generation;
    ++t.live;
}

Object::~Object() {
    Table& t = TheTable();
    Slot& s = t.slots[slot_];
    ORBIT_ASSERT(s.object == this,
                 "an object's table slot names another object; the table was corrupted");
    s.object = nullptr;
    ++s.generation;
    t.freeList.push_back(slot_);
    --t.live;
}

Object* ObjectTable::Resolve(uint32_t slot, uint32_t generation) {
    const Table& t = TheTable();
    if (slot >= t.slots.size())
        return nullptr;
    const Slot& s = t.slots[slot];
    return s.generation == generation ? s.object : nullptr;
}

size_t ObjectTable::LiveCount() {
    return TheTable().live;
}

}  // namespace orbit
