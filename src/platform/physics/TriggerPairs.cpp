#include "platform/physics/TriggerPairs.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace orbit {
namespace {

using Handler = void (Component::*)(Collider&);

// The objects that hear of a collider's contacts: its own, and its body's when that differs.
void Tell(const Collider& self, Collider& other, Handler handler) {
    GameObject* own = self.gameObject();
    Rigidbody* body = self.attachedRigidbody();
    GameObject* bodyObject = body ? body->gameObject() : nullptr;
    for (GameObject* go : {own, bodyObject != own ? bodyObject : nullptr}) {
        if (!go)
            continue;
        // Handlers may add or remove components; walk a snapshot and re-check each one. The
        // snapshot lives on the stack for the usual few components.
        constexpr size_t kOnStack = 16;
        const auto& components = go->components();
        Ref<Component> onStack[kOnStack];
        std::vector<Ref<Component>> onHeap;
        Ref<Component>* listeners = onStack;
        if (components.size() > kOnStack) {
            onHeap.resize(components.size());
            listeners = onHeap.data();
        }
        const size_t count = components.size();
        for (size_t i = 0; i < count; ++i)
            listeners[i] = components[i].get();
        for (size_t i = 0; i < count; ++i) {
            Component* c = listeners[i].get();
            if (c && c->isActiveAndEnabled())
                (c->*handler)(other);
        }
    }
}

}  // namespace

void TriggerPairs::Found(Collider& first, Collider& second) {
    found_.push_back({first.creationOrder(), second.creationOrder(), &first, &second, false});
}

TriggerPairs::Pair* TriggerPairs::FindCurrent(const Pair& p) {
    auto it = std::lower_bound(current_.begin(), current_.end(), p);
    return it != current_.end() && it->SameAs(p) ? &*it : nullptr;
}

void TriggerPairs::Publish() {
    std::sort(found_.begin(), found_.end());
    found_.erase(std::unique(found_.begin(), found_.end(),
                             [](const Pair& a, const Pair& b) { return a.SameAs(b); }),
                 found_.end());

    // Kept between steps for their capacity; Deliver never comes back into Publish.
    std::vector<Message>& messages = messages_;
    std::vector<Message>& stays = stays_;
    std::vector<Message>& exits = exits_;
    messages.clear();
    stays.clear();
    exits.clear();
    std::sort(left_.begin(), left_.end());
    for (const Pair& p : left_)
        messages.push_back({Kind::Exit, p});
    left_.clear();

    auto prev = current_.begin();
    for (Pair& p : found_) {
        while (prev != current_.end() && *prev < p) {
            if (prev->entered)
                exits.push_back({Kind::Exit, *prev});
            ++prev;
        }
        if (prev != current_.end() && prev->SameAs(p)) {
            p.entered = prev->entered;
            (p.entered ? stays : messages).push_back({p.entered ? Kind::Stay : Kind::Enter, p});
            ++prev;
        } else {
            messages.push_back({Kind::Enter, p});
        }
    }
    for (; prev != current_.end(); ++prev) {
        if (prev->entered)
            exits.push_back({Kind::Exit, *prev});
    }
    current_.swap(found_);
    found_.clear();

    messages.insert(messages.end(), stays.begin(), stays.end());
    messages.insert(messages.end(), exits.begin(), exits.end());
    for (const Message& m : messages)
        Deliver(m);
}

void TriggerPairs::Deliver(const Message& m) {
    Collider* first = m.pair.first.get();
    Collider* second = m.pair.second.get();
    if (!first || !second)
        return;
    if (m.kind == Kind::Exit) {
        Tell(*first, *second, &Component::OnTriggerExit);
        Tell(*second, *first, &Component::OnTriggerExit);
        return;
    }
    // A collider that left the world during this step's messages (its pair is gone from the
    // current list then) takes part in no more enters or stays. Once a message has started,
    // both sides get it, so that the two always agree on what they touch.
    Pair* live = FindCurrent(m.pair);
    if (!live || !first->inWorld() || !second->inWorld())
        return;
    Handler handler =
        m.kind == Kind::Enter ? &Component::OnTriggerEnter : &Component::OnTriggerStay;
    live->entered = true;
    Tell(*first, *second, handler);
    Tell(*second, *first, handler);
}

void TriggerPairs::Left(const Collider& collider) {
    const uint64_t order = collider.creationOrder();
    std::erase_if(current_, [&](const Pair& p) {
        if (p.firstOrder != order && p.secondOrder != order)
            return false;
        if (p.entered)
            left_.push_back(p);
        return true;
    });
    std::erase_if(found_,
                  [&](const Pair& p) { return p.firstOrder == order || p.secondOrder == order; });
}

void TriggerPairs::DropDead() {
    const auto dead = [](const Pair& p) { return p.first.isNull() || p.second.isNull(); };
    std::erase_if(current_, dead);
    std::erase_if(left_, dead);
    std::erase_if(found_, dead);
}

void TriggerPairs::Clear() {
    current_.clear();
    found_.clear();
    left_.clear();
}

}  // namespace orbit
