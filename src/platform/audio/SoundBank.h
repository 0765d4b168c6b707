#pragma once
// The synthesised sounds: every effect and the music loop are made from tones and filtered noise
// when first needed, so the game ships no sound files. Mono float samples in -1..1.

#include <vector>

#include "platform/audio/SoundId.h"

namespace orbit {

struct SoundBank {
    static constexpr int kSampleRate = 44100;

    static const std::vector<float>& Effect(SoundId sound);
    // A calm loop of a few bars that repeats without a seam.
    static const std::vector<float>& Music();
};

}  // namespace orbit
