#pragma once
// The transform of a UI object: a rectangle placed inside its parent's rectangle by anchors, a
// pivot, an anchored position and a size delta.
//
// Anchors are fractions of the parent rectangle (0,0 = its lower left, 1,1 = its upper right).
// The rectangle's size is parentSize * (anchorMax - anchorMin) + sizeDelta, so equal anchors give
// a fixed size and split anchors stretch with the parent. The anchored position is where the pivot
// sits relative to the anchor reference point, lerp(anchorMin, anchorMax, pivot) of the parent
// rectangle. Units are canvas units: reference pixels on a screen canvas, local units on a world
// canvas.
//
// The plain local position is kept in step with the anchored position, so code that moves a UI
// object through Transform (tweens of the local or world position) and code that sets its
// anchored position both work. The anchored position is what stays put when the parent resizes
// (the window changes size). A root screen canvas sits with its lower left corner on the screen's
// lower left corner and is scaled by the canvas scale factor: world units on a screen canvas are
// window pixels with the origin at the bottom left, like Input's positions.

#include "platform/core/Math.h"
#include "platform/core/Transform.h"

namespace orbit {

class Canvas;

// An axis-aligned rectangle: its lower left corner and its size.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {x + width, y + height}; }
    Vector2 size() const { return {width, height}; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(const Vector2& p) const {
        return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height;
    }
    bool operator==(const Rect&) const = default;
};

class RectTransform : public Transform {
    ORBIT_COMPONENT(RectTransform)
public:
    RectTransform();
    void fields(FieldVisitor& v) override;

    const Vector2& anchorMin() const { return anchorMin_; }
    void SetAnchorMin(const Vector2& a);
    const Vector2& anchorMax() const { return anchorMax_; }
    void SetAnchorMax(const Vector2& a);
    // Both anchors at once (a point when min == max).
    void SetAnchors(const Vector2& min, const Vector2& max);
    const Vector2& pivot() const { return pivot_; }
    void SetPivot(const Vector2& p);
    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(const Vector2& p);
    const Vector2& sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(const Vector2& s);

    // The rectangle in this object's local space: the pivot is at (0, 0).
    Rect rect() const;
    Vector2 size() const { return rect().size(); }
    // The four corners in world space: lower left, upper left, upper right, lower right.
    void GetWorldCorners(Vector3 corners[4]) const;
    // The screen rectangle in window pixels (origin bottom left) of an object on a screen canvas:
    // the bounds of its world corners. Meaningless on a world canvas.
    Rect ScreenRect() const;
    // True when a window pixel lies inside the rectangle, rotated or scaled as it is.
    bool ContainsScreenPoint(const Vector2& pixels) const;
    // The canvas this object is drawn on: the nearest Canvas up the hierarchy, or nullptr.
    Canvas* canvas() const;

    // Brings the local positions of this object and the rect transforms above it in step with
    // their parents' current rectangles (and places and scales a root screen canvas for the
    // current screen). The UI runs it for every canvas each frame and before drawing; the
    // corner and screen queries above run it first.
    void UpdateLayout() const;

    void OnEnable() override;

protected:
    void OnTransformParentChanged() override;

private:
    friend class UiLayout;
    Vector2 AnchorReference() const;
    void Sync() const;

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_{0, 0};
    Vector2 sizeDelta_{100, 100};

    // What the last sync wrote, to tell a direct move of the local position from a resize.
    struct SyncState {
        bool valid = false;
        Vector2 local{0, 0};
        Vector2 anchorRef{0, 0};
        const Transform* parent = nullptr;
    };
    mutable SyncState sync_;
};

}  // namespace orbit
