#pragma once
// When the UI's rectangles are laid out. A rectangle's size and anchor point come from its
// parent's rectangle, so a resized parent moves its children; rather than walking every canvas
// each frame, anything that can change a rectangle (a new or re-shown rect transform, new
// anchors, pivot or size, a new parent, a new screen size, a canvas switched on or off) marks
// the layout dirty, and the next Ensure lays out every active canvas once, parents first. The
// touch handling and the drawing both call Ensure, so a frame lays out at most twice and a
// steady frame not at all. Corner and screen queries of a single rect still bring it up to date
// themselves (RectTransform::UpdateLayout).

namespace orbit {

class Transform;

class UiLayout {
public:
    static void MarkDirty();
    // Lays out every active root canvas when something changed since the last time.
    static void Ensure();

private:
    // Parents before children, active objects only.
    static void LayOut(const Transform& t);
};

}  // namespace orbit
