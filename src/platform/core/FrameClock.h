#pragma once
// Turns the wall-clock gap between two frames into the time the game steps by. A slow frame
// counts in full up to kMaxFrameSec; a longer gap is the app not running at all (minimised,
// in the background, a window being dragged, a debugger) and counts as one ordinary frame, so
// the game carries on where it stopped instead of jumping ahead on the first frame back.

namespace orbit {

struct FrameClock {
    static constexpr float kNominalSec = 1.0f / 60.0f;
    static constexpr float kMaxFrameSec = 0.1f;
    static constexpr float kStallSec = 0.25f;

    // Negative gaps (a clock that went back) count as no time.
    static float FrameTime(double gapSec) {
        if (!(gapSec > 0))
            return 0.0f;
        if (gapSec > kStallSec)
            return kNominalSec;
        return gapSec > kMaxFrameSec ? kMaxFrameSec : float(gapSec);
    }
};

}  // namespace orbit
