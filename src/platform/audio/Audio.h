#pragma once
// Sound for game code: `orbit::Audio::Play(orbit::SoundId::GateHit)` is the one call an event
// needs. The mix rules live here, not at the call: each effect has its gain, its voice limit and a
// small random pitch variation, and a gate hit that follows another within a moment plays a
// semitone higher (up to an octave), so a stream of hits climbs. The mute switch (the settings'
// sound toggle) silences effects and the music loop at once.
//
// Every play is recorded, heard or not, which is all there is in tests and headless runs; with an
// SDL output device open (a window, or a headless run with --audio) the effect is also mixed out.

#include <cstddef>
#include <vector>

#include "platform/audio/SoundId.h"

namespace orbit {

struct SoundPlay {
    SoundId sound = SoundId::Tap;
    float pitch = 1;  // playback rate: 2 is an octave up
    float gain = 1;
    bool played = false;  // false when muted
    float time = 0;       // unscaled seconds
};

class Audio {
public:
    static constexpr int kSampleRate = 44100;
    static constexpr size_t kMaxRecords = 4096;
    // Repeated gate hits closer together than this keep climbing in pitch.
    static constexpr float kRepeatWindowSec = 0.6f;

    // Opens the default output device; false (logged once) when there is none.
    static bool OpenDevice();
    static void CloseDevice();
    static bool hasDevice();

    static void Play(SoundId sound);
    static void SetMuted(bool muted);
    static bool muted();
    // Pausing holds the effects that are playing where they are and starts no new ones, until
    // the pause ends (the app's pause, independent of the mute switch).
    static void SetPaused(bool paused);
    static bool paused();
    // The quiet music loop, heard while wanted and not muted.
    static void SetMusic(bool on);
    static bool musicOn();

    // The synthesised effect: mono float samples in -1..1 at kSampleRate.
    static const std::vector<float>& Samples(SoundId sound);

    // The plays since the last Reset, oldest first (the oldest are dropped past kMaxRecords).
    static const std::vector<SoundPlay>& records();
    // Counts every play ever recorded, so a reader can tell what is new.
    static size_t totalRecorded();
    // Plays that got past the mute switch, per effect, since the last Reset.
    static int playCount(SoundId sound);
    // Unmutes, unpauses, stops the music and clears the records (tests).
    static void Reset();
};

}  // namespace orbit
