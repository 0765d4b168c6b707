#pragma once
// When the UI's rectangles are laid out. A rectangle's size and anchor point come from its
// parent's rectangle, so a resized parent moves its children; rather than walking every canvas
// each frame, anything that can change a rectangle (a new or re-shown rect transform, new
// anchors, pivot or size, a new parent, a canvas switched on) marks its transform, and the next
// Ensure lays out the marked transforms that are in a canvas, each with what is below it,
// parents first. A new screen size or a canvas's own settings change every canvas. The touch
// handling and the drawing both call Ensure, so a frame lays out at most twice, a steady frame
// not at all, and a change costs the rectangles it moves rather than every canvas of the
// scene. Corner and screen queries of a single rect still bring it up to date themselves
// (RectTransform::UpdateLayout).

#include <vector>

#include "platform/core/Object.h"

namespace orbit {

class Canvas;
class Transform;

class UiLayout {
public:
    // `t` (or something it holds) changed; it and what is below it are laid out again.
    static void MarkDirty(const Transform& t);
    // Every canvas is laid out again.
    static void MarkAllDirty();
    // Lays out what was marked since the last time.
    static void Ensure();

private:
    // Parents before children, active objects only.
    static void LayOut(const Transform& t);
    // The topmost canvas at or above `t`, or nullptr when `t` is in no canvas.
    static Canvas* RootCanvasAbove(const Transform& t);
};

}  // namespace orbit
