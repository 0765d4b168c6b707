/*
 * Places UI rectangles from anchors, pivot and size, and keeps that in step with the ordinary
 * local position of Transform. Sizes are computed on demand by walking up through the parents;
 * positions are written to the transform by Sync. The sync_ record holds the local position,
 * parent and anchor reference last written, which is how a later move made through Transform is
 * noticed and turned back into an anchored position. Setters and field visits mark the layout
 * dirty, and the world and screen queries sync the whole parent chain before they read.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiLayout.h"

namespace orbit {
namespace {

// The flag is set by the RectTransform constructor, which is what makes the static_cast valid
// without a runtime type check.
const RectTransform* AsRect(const Transform* t) {
    return t && t->isRect() ? static_cast<const RectTransform*>(t) : nullptr;
}

// A root screen canvas covers the screen; its own fields do not size it. The layout asks at the
// top of every chain it walks, so the canvas is told by its type alone (nothing derives from
// Canvas), not by a dynamic_cast of each component of the object.
const Canvas* ScreenRootCanvas(const RectTransform& rt) {
    // Under a rect parent a canvas is laid out like any other rectangle.
    if (AsRect(rt.parent()))
        return nullptr;
    const GameObject* go = rt.gameObject();
    if (!go)
        return nullptr;
    for (const auto& component : go->components()) {
        const Component& c = *component;
        // Skipped only when the canvas itself is going, as GetComponent would.
        if (typeid(c) != typeid(Canvas) || (c.isDestroying() && !go->isDestroying()))
            continue;
        const auto& canvas = static_cast<const Canvas&>(c);
        // The first canvas found decides; in any other render mode the object is sized by its own
        // fields.
        return canvas.renderMode == RenderMode::ScreenSpaceOverlay ? &canvas : nullptr;
    }
    return nullptr;
}

}  // namespace

RectTransform* GameObject::rectTransform() const {
    return transform_->isRect() ? static_cast<RectTransform*>(transform_) : nullptr;
}

RectTransform* Component::rectTransform() const {
    return gameObject() ? gameObject()->rectTransform() : nullptr;
}

RectTransform::RectTransform() {
    isRect_ = true;
    UiLayout::MarkDirty(*this);
}

void RectTransform::OnEnable() {
    UiLayout::MarkDirty(*this);
}

void RectTransform::OnTransformParentChanged() {
    UiLayout::MarkDirty(*this);
}

void RectTransform::fields(FieldVisitor& v) {
    // The visitor may write any of them (the console, scene data).
    UiLayout::MarkDirty(*this);
    Transform::fields(v);
    v("anchorMin", anchorMin_);
    v("anchorMax", anchorMax_);
    v("pivot", pivot_);
    v("anchoredPosition", anchoredPosition_);
    v("sizeDelta", sizeDelta_);
}

void RectTransform::SetAnchorMin(const Vector2& a) {
    // Children are placed in this rectangle, so a change of it moves them.
    if (a != anchorMin_)
        UiLayout::MarkDirty(*this);
    // Read before the anchors change, because it may have to be worked out from the old ones.
    // Setting it again afterwards keeps the offset, so the rectangle moves along with its anchors.
    // The other setters follow the same order.
    const Vector2 p = anchoredPosition();
    anchorMin_ = a;
    SetAnchoredPosition(p);
}
void RectTransform::SetAnchorMax(const Vector2& a) {
    if (a != anchorMax_)
        UiLayout::MarkDirty(*this);
    const Vector2 p = anchoredPosition();
    anchorMax_ = a;
    SetAnchoredPosition(p);
}
void RectTransform::SetAnchors(const Vector2& min, const Vector2& max) {
    if (min != anchorMin_ || max != anchorMax_)
        UiLayout::MarkDirty(*this);
    const Vector2 p = anchoredPosition();
    anchorMin_ = min;
    anchorMax_ = max;
    SetAnchoredPosition(p);
}
void RectTransform::SetPivot(const Vector2& p) {
    if (p != pivot_)
        UiLayout::MarkDirty(*this);
    // The offset is kept, not the place on screen: at width 100, going from pivot 0 to 0.5 changes
    // the local span from 0..100 to -50..50.
    const Vector2 a = anchoredPosition();
    pivot_ = p;
    SetAnchoredPosition(a);
}
void RectTransform::SetSizeDelta(const Vector2& s) {
    if (s != sizeDelta_)
        UiLayout::MarkDirty(*this);
    const Vector2 a = anchoredPosition();
    sizeDelta_ = s;
    SetAnchoredPosition(a);
}

Vector2 RectTransform::anchoredPosition() const {
    // With no valid sync record the stored field is the truth, and the local position is yet to be
    // derived from it.
    if (!sync_.valid)
        return anchoredPosition_;
    const Vector2 local{localPosition().x, localPosition().y};
    // An unchanged local position means the field still holds, even if the parent was resized
    // since. Otherwise the offset is taken from the reference used at the last sync, so a resize
    // is not mistaken for a move: with reference (50, 0), a move to (80, 10) gives (30, 10).
    if (local == sync_.local)
        return anchoredPosition_;
    // Moved through Transform since the last sync.
    return local - (parent() == sync_.parent ? sync_.anchorRef : AnchorReference());
}

void RectTransform::SetAnchoredPosition(const Vector2& p) {
    anchoredPosition_ = p;
    // Drops the old record so that Sync takes the new value, rather than one derived from an
    // earlier move through Transform.
    sync_.valid = false;
    Sync();
}

// The rectangle in local space, with the pivot at the origin. Nothing is cached, so it follows
// changes in any parent at once.
Rect RectTransform::rect() const {
    Vector2 size;
    if (const Canvas* c = ScreenRootCanvas(*this)) {
        // Pixels divided by the scale give canvas units: 1920 pixels at scale 2 are 960 units.
        const float s = c->scaleFactor();
        size = {float(Screen::width()) / s, float(Screen::height()) / s};
    } else if (const RectTransform* p = AsRect(parent())) {
        // The anchors take their share of the parent and sizeDelta is added: a parent 400 wide
        // with anchors 0.25 and 0.75 and a delta of 20 gives 220.
        size = p->rect().size() * (anchorMax_ - anchorMin_) + sizeDelta_;
    } else {
        size = sizeDelta_;
    }
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

// The point in the parent's space that the anchored position is measured from: the pivot's place
// between the two anchors. With anchors 0 and 1, pivot 0.5 and a parent spanning -200..200, it is
// 0. Without a rect parent it is the origin, so anchored and local position are equal.
Vector2 RectTransform::AnchorReference() const {
    const RectTransform* p = AsRect(parent());
    if (!p)
        return {0, 0};
    const Rect pr = p->rect();
    const Vector2 anchor = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
    return pr.min() + pr.size() * anchor;
}

// Const so that queries can bring the layout up to date first; it therefore writes the transform
// through a const_cast.
void RectTransform::Sync() const {
    auto* self = const_cast<RectTransform*>(this);
    if (const Canvas* c = ScreenRootCanvas(*this)) {
        const float s = c->scaleFactor();
        const Vector2 size{float(Screen::width()) / s, float(Screen::height()) / s};
        self->sizeDelta_ = size;
        // In pixels, with the pivot offset putting the canvas's lower left corner at the screen's
        // origin.
        self->SetLocalPosition(
            {pivot_.x * float(Screen::width()), pivot_.y * float(Screen::height()), 0});
        self->SetLocalRotation({1, 0, 0, 0});
        self->SetLocalScale({s, s, 1});
        sync_ = {true, {localPosition().x, localPosition().y}, {0, 0}, parent()};
        self->anchoredPosition_ = sync_.local;
        return;
    }
    // Must come before the record is replaced, since it compares the local position with the old
    // one to pick up outside moves.
    const Vector2 anchored = anchoredPosition();
    const Vector2 ref = AnchorReference();
    self->anchoredPosition_ = anchored;
    const Vector2 local = ref + anchored;
    // Writes only on a real change and keeps z, which the layout does not control.
    if (local.x != localPosition().x || local.y != localPosition().y)
        self->SetLocalPosition({local.x, local.y, localPosition().z});
    sync_ = {true, local, ref, parent()};
}

void RectTransform::UpdateLayout() const {
    // Going from child to parent works because Sync needs only the parent's rect(), which is
    // computed from fields and screen size, not from the parent's synced transform. Plain
    // transforms in between are passed over.
    for (const Transform* t = this; t; t = t->parent()) {
        if (const RectTransform* r = AsRect(t))
            r->Sync();
    }
}

// The order is lower left, upper left, upper right, lower right.
void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    UpdateLayout();
    const Rect r = rect();
    corners[0] = TransformPoint({r.x, r.y, 0});
    corners[1] = TransformPoint({r.x, r.y + r.height, 0});
    corners[2] = TransformPoint({r.x + r.width, r.y + r.height, 0});
    corners[3] = TransformPoint({r.x + r.width, r.y, 0});
}

// The upright box around all four corners, so a rotated rectangle reports more than its own area:
// a 100 unit square turned by 45 degrees is about 141 wide.
Rect RectTransform::ScreenRect() const {
    Vector3 c[4];
    GetWorldCorners(c);
    Vector2 lo{c[0].x, c[0].y}, hi = lo;
    for (const Vector3& p : c) {
        lo = glm::min(lo, Vector2{p.x, p.y});
        hi = glm::max(hi, Vector2{p.x, p.y});
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// Tests the point in local space, so rotation and scale are followed exactly, unlike with
// ScreenRect.
bool RectTransform::ContainsScreenPoint(const Vector2& pixels) const {
    UpdateLayout();
    const glm::mat4 inv = worldToLocalMatrix();
    // A degenerate (zero-scale) rect has no inside.
    if (!std::isfinite(inv[0][0]))
        return false;
    const glm::vec4 local = inv * glm::vec4(pixels.x, pixels.y, 0, 1);
    return rect().Contains({local.x, local.y});
}

Canvas* RectTransform::canvas() const {
    return gameObject() ? gameObject()->GetComponentInParent<Canvas>() : nullptr;
}

}  // namespace orbit
