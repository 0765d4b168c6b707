/*
 * Keeps the one table through which handles find objects. The constructor claims a slot and copies
 * its generation; the destructor empties the slot, raises the generation and frees the index for a
 * later constructor. Resolve answers only when slot and generation both match.
 */
#include "platform/core/Object.h"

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

}  // namespace

Object::Object() {
    Table& t = TheTable();
    if (t.freeList.empty()) {
        slot_ = uint32_t(t.slots.size());
        t.slots.push_back({});
    } else {
        slot_ = t.freeList.back();
        t.freeList.pop_back();
    }
    // Looked up only now, since push_back can move the slots.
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
    // With slot 3 at generation 1, this makes it 2: a handle (3, 1) then resolves to null even
    // after a new object takes the slot as (3, 2).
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
