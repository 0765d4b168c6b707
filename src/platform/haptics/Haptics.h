#pragma once
// Vibration: five preset patterns, a constant vibration by amplitude, frequency and duration,
// stop, and one global switch. While switched off nothing plays. Every request is recorded (what
// was asked, and whether it played), which is all there is in tests and headless runs; with a
// backend installed (SDL rumble in a window) the request also reaches the device.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Field.h"
#include "platform/haptics/HapticsBackend.h"

namespace orbit {

struct HapticRecord {
    enum class Kind { Preset, Constant, Stop } kind = Kind::Preset;
    HapticPreset preset = HapticPreset::Selection;
    float amplitude = 0, frequency = 0, duration = 0;
    // False when the switch was off; a Stop always plays.
    bool played = false;
    // One line for the console: "selection played", "constant 0.5 0.1 1 off", "stop".
    std::string Describe() const;
};

class Haptics {
public:
    static constexpr size_t kMaxRecords = 4096;

    static void Play(HapticPreset preset);
    // amplitude and frequency are clamped to 0..1; a duration <= 0 plays nothing.
    static void Constant(float amplitude, float frequency, float duration);
    static void Stop();
    static void SetEnabled(bool enabled);
    static bool enabled();

    // nullptr: record only.
    static void SetBackend(std::unique_ptr<HapticsBackend> backend);
    static HapticsBackend* backend();

    // The requests since the last Clear, oldest first (the oldest are dropped past kMaxRecords).
    static const std::vector<HapticRecord>& records();
    // Counts every request ever recorded, so a reader can tell what is new.
    static size_t totalRecorded();
    static void ClearRecords();
    // Switches on, drops the records and the backend (tests).
    static void Reset();
};

}  // namespace orbit

ORBIT_ENUM_NAMES(orbit::HapticPreset, "Selection", "Success", "Failure", "RigidImpact",
                 "MediumImpact");
