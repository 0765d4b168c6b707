#pragma once
// The player's own settings beyond sound and vibration: steering sensitivity and reduced motion.
// Each is read from the store at every use and written at once, so a change applies at once
// and is remembered.

class PlayerSettings {
public:
    // Stored "SteerSensitivity" within its range; a stored value outside it (or not a number)
    // reads as the nearest bound (or the default).
    static float SteerSensitivity();
    static void SetSteerSensitivity(float value);

    static bool ReduceMotion();
    static void SetReduceMotion(bool on);
    // Shakes play at this fraction of their strength while motion is reduced.
    static constexpr float kReducedShake = 0.2f;
    // Hands the stored motion choice to the shakes; run at start-up and on every change.
    static void ApplyMotion();
};
