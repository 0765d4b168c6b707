#pragma once
// SDL events as the game's input. The window loop calls HandleEvent for every event it polled,
// then EndPoll, once per frame before running the frame: the events queue up in Input and EndPoll
// applies them, deriving this frame's touch phases and movements (the frame then does not apply
// them again).
//
// Fingers become touches (ids 0, 1, ... in the order they went down, the lowest free id first);
// SDL's finger coordinates are normalised with y down, Input's are pixels with y up. The left
// mouse button acts as touch 0 while no finger is down. SDL also makes mouse events out of
// touches and touches out of mouse clicks; both are ignored, so nothing counts twice. The
// pointer (Input::mousePosition) follows the mouse, and the first finger on a touch screen.

#include <cstdint>

union SDL_Event;

namespace orbit {

class InputSdl {
public:
    // True when the event was input (touch, mouse, key, window size or focus).
    static bool HandleEvent(const SDL_Event& event);
    static void EndPoll();
    // Forgets fingers and the mouse contact (for tests and a fresh start).
    static void Reset();
};

}  // namespace orbit
