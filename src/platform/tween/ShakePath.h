#pragma once
// The path of a shake: an offset that starts and ends at zero and, in between, swings through
// `segments` random waypoints. Each waypoint heads roughly opposite the previous one, turned
// by up to `randomness` degrees, so the shake vibrates rather than drifts. With fade-out the
// swings shrink linearly towards the end.
//
// Waypoints come from a small generator seeded once, so the path needs no storage beyond the
// current segment and replays identically when a loop restarts.

#include <cstdint>

#include "platform/core/Math.h"

namespace orbit {

class ShakePath {
public:
    void Init(uint32_t seed, int segments, const Vector3& strength, float randomness, bool fadeOut);
    // The offset at progress `p` in [0, 1]; zero at both ends, never longer than the strength.
    Vector3 Sample(float p);

private:
    void Rewind();
    void Advance();
    Vector3 NextWaypoint(int index);
    float NextFloat();
    Vector3 NextUnitVector();

    uint32_t seed_ = 1;
    uint32_t rng_ = 1;
    int segments_ = 1;
    int segment_ = 0;
    Vector3 strength_{0};
    float randomness_ = 0;
    bool fadeOut_ = true;
    Vector3 direction_{0};
    Vector3 from_{0};
    Vector3 to_{0};
};

}  // namespace orbit
