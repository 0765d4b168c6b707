/*
 * Turns one pointer reading per input poll into button presses, clicks and slider drags. Process
 * brings the layout up to date, reads the pointer, and on a new press raycasts the overlay
 * canvases and walks up from the hit graphic to a receiver. That receiver is held in one shared
 * state until the pointer is released, lost or starts a new press, so later polls compare against
 * it. A press holds either a button or a slider, not both.
 */
#include "platform/ui/UiEvents.h"

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiLayout.h"

namespace orbit {
namespace {

struct PointerState {
    bool valid = false;
    bool began = false;
    bool ended = false;
    bool canceled = false;
    Vector2 position{0, 0};
};

// What the current press holds between polls. Each poll reads the Refs again through get() and
// checks for null before use.
struct EventsState {
    Ref<Button> pressed;
    Ref<Slider> dragging;
};

EventsState& E() {
    static EventsState s;
    return s;
}

// Touch 0 when there are touches, else the left mouse button.
PointerState ReadPointer() {
    PointerState p;
    if (Input::touchCount() > 0) {
        const Touch t = Input::GetTouch(0);
        p.valid = true;
        p.position = t.position;
        p.began = t.phase == TouchPhase::Began;
        // A canceled touch also counts as ended, so the press is let go; canceled then keeps it
        // from clicking.
        p.ended = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        p.canceled = t.phase == TouchPhase::Canceled;
        return p;
    }
    const Vector3 m = Input::mousePosition();
    p.position = {m.x, m.y};
    p.began = Input::GetMouseButtonDown(0);
    p.ended = Input::GetMouseButtonUp(0);
    // On the poll of the release the button may no longer read as held, so ended counts too;
    // otherwise Process would take the release for a lost pointer and drop the click.
    p.valid = p.began || p.ended || Input::GetMouseButton(0);
    return p;
}

// The nearest button or slider at or above the graphic that was hit.
void Receivers(Graphic* g, Button*& button, Slider*& slider) {
    button = nullptr;
    slider = nullptr;
    for (Transform* t = g ? g->transform() : nullptr; t; t = t->parent()) {
        GameObject* go = t->gameObject();
        Button* b = go->GetComponent<Button>();
        Slider* s = go->GetComponent<Slider>();
        // A disabled button or slider is passed over and the walk goes on to the parent. One that
        // is enabled but not interactable still ends the walk, so it swallows the press instead of
        // passing it up.
        if (b && b->enabled()) {
            button = b;
            return;
        }
        if (s && s->enabled()) {
            slider = s;
            return;
        }
    }
}

Button* ButtonAt(const Vector2& pixels) {
    Button* b = nullptr;
    Slider* s = nullptr;
    Receivers(UiEvents::Raycast(pixels), b, s);
    return b;
}

// The top-most graphic that takes touches under `pixels` in `t`'s tree: the reverse of the
// drawing order, so children (last first) before the object's own graphics (last first).
Graphic* HitIn(const Transform& t, const Vector2& pixels) {
    const GameObject* go = t.gameObject();
    // An inactive object rules out its whole subtree.
    if (!go->activeInHierarchy())
        return nullptr;
    const auto& children = t.children();
    // Testing before the decrement keeps the unsigned index from wrapping: three children are
    // visited as 2, 1, 0, and none at all skips the loop.
    for (size_t i = children.size(); i-- > 0;) {
        if (Graphic* g = HitIn(*children[i], pixels))
            return g;
    }
    const auto& components = go->components();
    for (size_t i = components.size(); i-- > 0;) {
        auto* g = dynamic_cast<Graphic*>(components[i].get());
        if (!g || !g->raycastTarget || !g->isActiveAndEnabled())
            continue;
        if (const RectTransform* rt = g->rectTransform(); rt && rt->ContainsScreenPoint(pixels))
            return g;
    }
    return nullptr;
}

}  // namespace

void UiEvents::Install() {
    // The initializer of a static local runs once, so repeated Install calls still add a single
    // hook.
    static const bool installed = [] {
        Input::AddPollHook([] { Process(); });
        return true;
    }();
    (void)installed;
}

Graphic* UiEvents::Raycast(const Vector2& pixels) {
    const std::vector<Canvas*>& canvases = RootCanvasesInDrawOrder();
    // By index from the end: a hit test calls no handler, but the list is shared.
    for (size_t i = canvases.size(); i-- > 0;) {
        const Canvas* canvas = canvases[i];
        if (canvas->renderMode != RenderMode::ScreenSpaceOverlay)
            continue;
        if (Graphic* g = HitIn(*canvas->transform(), pixels))
            return g;
    }
    return nullptr;
}

bool UiEvents::IsPointerOverUi() {
    // The position is filled in even when the pointer is not valid, so this also answers for a
    // mouse that hovers with no button down.
    return Raycast(ReadPointer().position) != nullptr;
}

Button* UiEvents::pressedButton() {
    return E().pressed.get();
}

void UiEvents::Process() {
    // Laid out before the hit tests, so they see the rectangles as they are now.
    UiLayout::Ensure();
    EventsState& s = E();
    const PointerState p = ReadPointer();
    Button* pressed = s.pressed.get();
    // A button that went away or was switched off mid-press lets go without a click.
    if (pressed && (!pressed->interactable || !pressed->isActiveAndEnabled())) {
        pressed->SetPressed(false);
        s.pressed = nullptr;
        pressed = nullptr;
    }
    if (Slider* sl = s.dragging.get(); sl && (!sl->interactable || !sl->isActiveAndEnabled()))
        s.dragging = nullptr;
    // No touch and no mouse button: whatever was held is released without a click.
    if (!p.valid) {
        if (pressed)
            pressed->SetPressed(false);
        s.pressed = nullptr;
        s.dragging = nullptr;
        return;
    }
    // A new press first drops the one before it, whose end may not have been seen.
    if (p.began) {
        if (pressed)
            pressed->SetPressed(false);
        s.pressed = nullptr;
        s.dragging = nullptr;
        Button* b = nullptr;
        Slider* sl = nullptr;
        Receivers(Raycast(p.position), b, sl);
        if (b && b->interactable) {
            s.pressed = b;
            b->SetPressed(true);
        } else if (sl && sl->interactable) {
            s.dragging = sl;
            sl->DragTo(p.position);
        }
        // Taken again so that a press and release seen in the same poll go on to the release code
        // below and can still click.
        pressed = s.pressed.get();
    } else if (Slider* sl = s.dragging.get()) {
        sl->DragTo(p.position);
    }
    // With no button held there is only a slider drag left to finish.
    if (!pressed) {
        if (p.ended)
            s.dragging = nullptr;
        return;
    }
    // The hit test is repeated on each poll, so a graphic that now covers the button counts as
    // having left it.
    const bool over = ButtonAt(p.position) == pressed;
    if (p.ended) {
        pressed->SetPressed(false);
        // The state is cleared before Click, so a click handler that asks for pressedButton gets
        // nullptr.
        s.pressed = nullptr;
        s.dragging = nullptr;
        if (over && !p.canceled)
            pressed->Click();
        return;
    }
    // The pressed look follows the pointer off the button and back, while the button itself stays
    // held until release.
    pressed->SetPressed(over);
}

}  // namespace orbit
