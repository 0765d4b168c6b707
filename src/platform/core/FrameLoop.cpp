#include "platform/core/FrameLoop.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <utility>

namespace orbit {

#ifdef __EMSCRIPTEN__

namespace {

std::function<bool()>& LoopFrame() {
    static std::function<bool()> frame;
    return frame;
}

void BrowserFrame() {
    if (!LoopFrame()())
        emscripten_cancel_main_loop();
}

}  // namespace

void RunFrameLoop(std::function<bool()> frame) {
    LoopFrame() = std::move(frame);
    // 0 frames per second: one call per animation frame, paced by the browser's display.
    emscripten_set_main_loop(BrowserFrame, 0, 1);
}

#else

void RunFrameLoop(std::function<bool()> frame) {
    while (frame()) {
    }
}

#endif

}  // namespace orbit
