#pragma once
// Drawing between physics steps. Physics runs at a fixed 50 Hz while frames come at the display's
// rate, so a transform moved only in the fixed step would be drawn at the same place on some
// frames and jump on others (judder). A tracked transform keeps its local pose from before and
// after the last fixed step; the renderer draws it at the pose between the two that matches the
// time left over in the step accumulator, then puts the real pose back. The simulation never sees
// the drawn pose, so tests and replays step exactly as without it.
//
// A move made outside the fixed step (a tween, a clamp in Update) is kept and drawn as made, on top
// of the smoothed step motion; a tracked object that was inactive starts over from where it shows
// up, so a pooled object reused elsewhere is never drawn sliding there.

#include "platform/core/Math.h"

namespace orbit {

class Transform;

class Interpolation {
public:
    // Tracks `t` until Untrack or until its object is destroyed. Tracking twice is harmless.
    static void Track(Transform* t);
    static void Untrack(Transform* t);
    static bool tracked(const Transform* t);

    // The engine's calls around its fixed steps: before each one, and once after the frame's
    // steps with the fraction of a step (0..1) that is left in the accumulator.
    static void BeforeFixedStep();
    static void AfterFixedSteps(float alpha);

    // The renderer's calls around drawing: Apply puts tracked transforms at their drawn pose,
    // Restore puts back exactly the poses they had. Apply without Restore is a programmer error.
    static void Apply();
    static void Restore();

    // Forgets every tracked transform (a scene change, an engine reset).
    static void Clear();

private:
    static void Write(Transform& t, const Vector3& position, const Quaternion& rotation);
};

}  // namespace orbit
