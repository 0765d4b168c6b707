#pragma once
// The UI's touch handling. Right after each frame's input poll (before any component's step),
// the pointer (touch 0, else the left mouse button) is hit-tested against the graphics of the
// screen canvases, top-most first: canvases by descending sorting order (later in the scene
// first on ties), graphics in reverse drawing order. The hit graphic's nearest button or slider
// up the hierarchy takes the press; a button clicks when the pointer comes up over it again.
// Touches stay in Input for the game to read: the UI never takes them away.
//
// World canvases draw but take no touches.

#include "platform/core/Math.h"

namespace orbit {

class Button;
class Graphic;
class Slider;

class UiEvents {
public:
    // Hooks the handling into the input poll; canvases call it when they wake.
    static void Install();
    // The top-most graphic with raycastTarget under a window pixel, or nullptr.
    static Graphic* Raycast(const Vector2& pixels);
    // True when the pointer is over a graphic that takes touches.
    static bool IsPointerOverUi();
    static Button* pressedButton();

    // One poll's worth of handling; the input hook runs it.
    static void Process();
};

}  // namespace orbit
