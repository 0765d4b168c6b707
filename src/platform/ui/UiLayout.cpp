#include "platform/ui/UiLayout.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/SceneList.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace orbit {
namespace {

struct LayoutState {
    bool allDirty = true;
    // Transforms marked since the last layout; kept for their capacity.
    std::vector<Ref<const Transform>> marked, marking;
    std::vector<const Transform*> subtrees;
    int screenWidth = -1;
    int screenHeight = -1;
};

// Past this many marks (a scene being built) one pass over every canvas is the cheaper layout.
constexpr size_t kMaxMarks = 2048;

LayoutState& L() {
    static LayoutState s;
    return s;
}

}  // namespace

void UiLayout::LayOut(const Transform& t) {
    if (!t.gameObject()->activeInHierarchy())
        return;
    if (t.isRect())
        static_cast<const RectTransform&>(t).Sync();
    for (const Transform* child : t.children())
        LayOut(*child);
}

Canvas* UiLayout::RootCanvasAbove(const Transform& t) {
    Canvas* root = nullptr;
    for (const Transform* p = &t; p; p = p->parent()) {
        if (Canvas* c = p->gameObject()->GetComponent<Canvas>())
            root = c;
    }
    return root;
}

void UiLayout::MarkDirty(const Transform& t) {
    LayoutState& s = L();
    if (s.allDirty)
        return;
    if (s.marked.size() >= kMaxMarks) {
        MarkAllDirty();
        return;
    }
    s.marked.emplace_back(&t);
}

void UiLayout::MarkAllDirty() {
    LayoutState& s = L();
    s.allDirty = true;
    s.marked.clear();
}

void UiLayout::Ensure() {
    LayoutState& s = L();
    if (Screen::width() != s.screenWidth || Screen::height() != s.screenHeight) {
        s.screenWidth = Screen::width();
        s.screenHeight = Screen::height();
        MarkAllDirty();
    }
    if (!s.allDirty && s.marked.empty())
        return;
    // Taken first: a layout that itself marks the layout dirty is not run again and again.
    const bool all = s.allDirty;
    s.allDirty = false;
    s.marking.swap(s.marked);
    s.marked.clear();
    if (all) {
        s.marking.clear();
        for (Canvas* c : SceneList<Canvas>::Ordered()) {
            if (c->isRootCanvas() && !c->isDestroying())
                LayOut(*c->transform());
        }
        return;
    }
    // A rectangle is placed from its parent's rectangle alone, so a change lays out the marked
    // transform and what is below it; one below another marked transform goes with that one.
    s.subtrees.clear();
    for (const Ref<const Transform>& ref : s.marking) {
        if (const Transform* t = ref.get())
            s.subtrees.push_back(t);
    }
    s.marking.clear();
    std::sort(s.subtrees.begin(), s.subtrees.end());
    s.subtrees.erase(std::unique(s.subtrees.begin(), s.subtrees.end()), s.subtrees.end());
    const auto marked = [&](const Transform* t) {
        return std::binary_search(s.subtrees.begin(), s.subtrees.end(), t);
    };
    for (const Transform* t : s.subtrees) {
        bool underMarked = false;
        for (const Transform* p = t->parent(); p && !underMarked; p = p->parent())
            underMarked = marked(p);
        if (underMarked)
            continue;
        const Canvas* root = RootCanvasAbove(*t);
        if (root && !root->isDestroying())
            LayOut(*t);
    }
}

}  // namespace orbit
