#pragma once
// The enabled components of one type, kept by the type itself from OnEnable to OnDisable, so
// that finding them costs what there is of them and not a walk of the whole scene. The list
// comes in scene order (re-sorted only after the scene order changed) and still holds
// components whose destruction is pending; callers skip those with isDestroying().

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/core/Engine.h"

namespace orbit {

template <class T>
class SceneList {
public:
    static void Add(T* c) {
        List& l = Get();
        l.items.push_back(c);
        l.sorted = false;
    }
    static void Remove(T* c) { std::erase(Get().items, c); }
    static const std::vector<T*>& Ordered() {
        List& l = Get();
        Engine& engine = Engine::Get();
        if (!l.sorted || l.version != engine.orderVersion()) {
            engine.SortInSceneOrder(l.items);
            l.sorted = true;
            l.version = engine.orderVersion();
        }
        return l.items;
    }

private:
    struct List {
        std::vector<T*> items;
        bool sorted = true;
        uint64_t version = 0;
    };
    static List& Get() {
        static List list;
        return list;
    }
};

}  // namespace orbit
