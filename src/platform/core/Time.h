#pragma once
// Frame time. The engine writes these at the start of each frame (and of each fixed step);
// game code reads them and may set timeScale and targetFrameRate.

namespace orbit {

struct Time {
    // Scaled time of this frame; inside FixedUpdate it is the fixed step.
    static inline float deltaTime = 0.0f;
    static inline float unscaledDeltaTime = 0.0f;
    // Scaled seconds since the start.
    static inline float time = 0.0f;
    static inline float unscaledTime = 0.0f;
    static inline float fixedTime = 0.0f;
    // 0 stops scaled time, tweens on scaled time and physics steps.
    static inline float timeScale = 1.0f;
    // Holds scaled time like a time scale of 0, but on its own: the app's pause sets it, the
    // game's time scale (a developer freeze) is left alone, so lifting one never lifts the other.
    static inline bool paused = false;
    static inline float fixedDeltaTime = 0.02f;
    // No more scaled time than this is accumulated for physics in one frame.
    static inline float maximumDeltaTime = 1.0f / 3.0f;
    static inline int targetFrameRate = -1;
    static inline int frameCount = 0;
    static inline bool inFixedTimeStep = false;

    static void Reset();
};

}  // namespace orbit
