#pragma once
// Sound: a handful of short effects synthesised into PCM when first needed (no sound files), an
// SDL output device that mixes them, and one mute switch, which stands for the camera's audio
// listener being off. Without a device (headless runs, tests, a machine without sound) plays are
// counted and nothing is heard; a missing device is one log line.

#include <array>
#include <cstddef>
#include <vector>

#include "platform/core/Field.h"

namespace orbit {

enum class SoundId { Click, Coin, Hit, Shot, Whoosh, Success, Fail, Count };

class Audio {
public:
    static constexpr int kSampleRate = 44100;
    static constexpr int kMaxVoices = 16;

    // Opens the default output device; false (logged once) when there is none.
    static bool OpenDevice();
    static void CloseDevice();
    static bool hasDevice();

    // Starts an effect unless muted; the oldest voice gives way when all are busy.
    static void Play(SoundId sound);
    static void SetMuted(bool muted);
    static bool muted();
    // Pausing holds the effects that are playing where they are and starts no new ones, until
    // the pause ends (the app's pause, independent of the mute switch).
    static void SetPaused(bool paused);
    static bool paused();

    // The synthesised effect: mono float samples in -1..1 at kSampleRate.
    static const std::vector<float>& Samples(SoundId sound);
    // Plays that got past the mute switch, per effect, since the last Reset.
    static int playCount(SoundId sound);
    // Unmutes, unpauses and clears the counts (tests).
    static void Reset();
};

}  // namespace orbit

ORBIT_ENUM_NAMES(orbit::SoundId, "Click", "Coin", "Hit", "Shot", "Whoosh", "Success", "Fail");
