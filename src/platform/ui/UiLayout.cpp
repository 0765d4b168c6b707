#include "platform/ui/UiLayout.h"

#include "platform/core/GameObject.h"
#include "platform/core/SceneList.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace orbit {
namespace {

struct LayoutState {
    bool dirty = true;
    int screenWidth = -1;
    int screenHeight = -1;
};

LayoutState& L() {
    static LayoutState s;
    return s;
}

}  // namespace

void UiLayout::LayOut(const Transform& t) {
    if (!t.gameObject()->activeInHierarchy())
        return;
    if (const auto* r = dynamic_cast<const RectTransform*>(&t))
        r->Sync();
    for (const Transform* child : t.children())
        LayOut(*child);
}

void UiLayout::MarkDirty() {
    L().dirty = true;
}

void UiLayout::Ensure() {
    LayoutState& s = L();
    if (Screen::width() != s.screenWidth || Screen::height() != s.screenHeight) {
        s.screenWidth = Screen::width();
        s.screenHeight = Screen::height();
        s.dirty = true;
    }
    if (!s.dirty)
        return;
    // Cleared first: a layout that itself marks the layout dirty is not run again and again.
    s.dirty = false;
    for (Canvas* c : SceneList<Canvas>::Ordered()) {
        if (c->isRootCanvas() && !c->isDestroying())
            LayOut(*c->transform());
    }
}

}  // namespace orbit
