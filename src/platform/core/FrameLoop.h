#pragma once
// Calls one frame after another until a frame returns false. Natively this is a loop that
// returns when the game ends; in the browser each call is one animation frame, and the call
// below never returns (the page keeps the game alive: what the caller set up stays valid).

#include <functional>

namespace orbit {

void RunFrameLoop(std::function<bool()> frame);

}  // namespace orbit
