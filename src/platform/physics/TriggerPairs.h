#pragma once
// Trigger pairs from one physics step to the next, and the enter, stay and exit messages they
// produce (the order and the policy for colliders that leave are described in Collider.h).

#include <cstdint>
#include <vector>

#include "platform/core/Object.h"

namespace orbit {

class Collider;

class TriggerPairs {
public:
    // A pair that overlaps in this step; `first` is the trigger (the older one when both are).
    // The same pair may be found more than once.
    void Found(Collider& first, Collider& second);
    // Works out this step's messages from the pairs found since the last call, and delivers
    // them.
    void Publish();
    // `collider` leaves the world: its pairs end, with an exit at the next Publish.
    void Left(const Collider& collider);
    // Forgets pairs whose colliders are gone.
    void DropDead();
    void Clear();

    size_t pairCount() const { return current_.size(); }

private:
    enum class Kind { Enter, Stay, Exit };
    struct Pair {
        uint64_t firstOrder, secondOrder;
        Ref<Collider> first, second;
        bool entered = false;  // its enter was delivered
        bool operator<(const Pair& o) const {
            return firstOrder != o.firstOrder ? firstOrder < o.firstOrder
                                              : secondOrder < o.secondOrder;
        }
        bool SameAs(const Pair& o) const {
            return firstOrder == o.firstOrder && secondOrder == o.secondOrder;
        }
    };
    struct Message {
        Kind kind;
        Pair pair;
    };

    void Deliver(const Message& m);
    Pair* FindCurrent(const Pair& p);

    std::vector<Pair> current_;  // sorted
    std::vector<Pair> found_;
    std::vector<Pair> left_;
    std::vector<Message> messages_, stays_, exits_;
};

}  // namespace orbit
