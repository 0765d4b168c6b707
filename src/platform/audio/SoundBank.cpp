/*
 * Synthesises the sound effects and the music loop from sine tones and filtered noise. The recipes
 * call AddTone and AddNoise, which add into one buffer at a given start time and lengthen it as
 * needed, so layers may overlap and come in any order. Effects are clamped to -1..1, while the
 * music is scaled to a fixed peak. Both are built on first use and kept in function-local statics,
 * so the returned references stay valid until the program exits.
 */
#include "platform/audio/SoundBank.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace orbit {
namespace {

constexpr float kTau = 6.2831853f;
constexpr int kRate = SoundBank::kSampleRate;

// Times are in seconds, frequencies in Hz, and decay is a rate per second: 70 brings the envelope
// down to 1/e after about 14 ms. The recipes fill the fields by position, so their order matters.
struct Tone {
    float start, seconds, f0, f1, gain, decay;
    float square = 0;  // odd harmonics for a brighter, chiptune edge
    float attack = 0.002f;
};

// A tone that sweeps from f0 to f1 with an exponential decay after a short attack (no click).
void AddTone(std::vector<float>& out, const Tone& t) {
    const size_t from = size_t(t.start * kRate);
    const size_t n = size_t(t.seconds * kRate);
    if (out.size() < from + n)
        out.resize(from + n, 0.0f);
    float phase = 0;
    for (size_t i = 0; i < n; ++i) {
        const float s = float(i) / kRate;
        const float f = t.f0 + (t.f1 - t.f0) * (s / t.seconds);
        // The phase is accumulated because sin(kTau * f * s) with a moving f would sweep twice as
        // far: Tap's 1500 to 1100 Hz would end at 700 Hz.
        phase += kTau * f / kRate;
        // Only the third harmonic is added; a square of 0.5 gives it one sixth of the
        // fundamental's amplitude.
        const float wave = std::sin(phase) + t.square * std::sin(3 * phase) / 3;
        // The last 5 ms fade to zero so that a tone never ends on a step.
        const float tail = std::min(1.0f, (t.seconds - s) / 0.005f);
        const float env = std::min(1.0f, s / t.attack) * std::exp(-t.decay * s) * tail;
        out[from + i] += t.gain * env * wave;
    }
}

// c0 and c1 are filter coefficients, not Hz: 1 passes the noise unchanged, and values near 0 make
// it duller and quieter. A swell ignores decay.
struct Noise {
    float start, seconds, c0, c1, gain, decay;
    bool swell = false;  // rises and falls instead of decaying
};

// Noise through a one-pole low-pass whose cut-off moves from c0 to c1 (0..1).
void AddNoise(std::vector<float>& out, const Noise& z) {
    const size_t from = size_t(z.start * kRate);
    const size_t n = size_t(z.seconds * kRate);
    if (out.size() < from + n)
        out.resize(from + n, 0.0f);
    // The seed restarts for each layer, so an effect comes out the same on each run.
    uint32_t seed = 0x9E3779B9u;
    float y = 0;
    for (size_t i = 0; i < n; ++i) {
        seed = seed * 1664525u + 1013904223u;
        const float white = float(seed >> 8) / float(1u << 24) * 2 - 1;
        const float s = float(i) / kRate;
        const float c = z.c0 + (z.c1 - z.c0) * (s / z.seconds);
        y += c * (white - y);
        // The half sine starts and ends at zero. The other branch has no closing fade and ends
        // quietly only through its decay: 30 over 0.12 s leaves about 3%.
        const float env = z.swell ? std::sin(3.14159265f * s / z.seconds)
                                  : std::min(1.0f, s / 0.002f) * std::exp(-z.decay * s);
        out[from + i] += z.gain * env * y;
    }
}

std::vector<float> Synthesise(SoundId id) {
    std::vector<float> s;
    switch (id) {
        case SoundId::Tap:
            AddTone(s, {0, 0.05f, 1500, 1100, 0.5f, 70});
            break;
        case SoundId::Shot:
            AddTone(s, {0, 0.06f, 1250, 520, 0.28f, 45, 0.3f});
            AddNoise(s, {0, 0.03f, 0.5f, 0.2f, 0.12f, 90});
            break;
        case SoundId::GateHit:
            AddTone(s, {0, 0.09f, 880, 820, 0.42f, 30, 0.5f});
            AddTone(s, {0, 0.05f, 1760, 1760, 0.12f, 60});
            break;
        case SoundId::GatePass:
            AddTone(s, {0, 0.12f, 523, 784, 0.32f, 10, 0.4f});
            AddTone(s, {0.07f, 0.22f, 784, 1175, 0.32f, 9, 0.4f});
            AddNoise(s, {0, 0.25f, 0.05f, 0.3f, 0.25f, 0, true});
            break;
        case SoundId::WallHit:
            AddNoise(s, {0, 0.12f, 0.4f, 0.08f, 0.6f, 30});
            AddTone(s, {0, 0.1f, 190, 90, 0.45f, 28});
            break;
        case SoundId::WallBreak:
            AddNoise(s, {0, 0.55f, 0.5f, 0.03f, 0.9f, 7});
            AddTone(s, {0, 0.35f, 120, 40, 0.6f, 8});
            AddNoise(s, {0.12f, 0.3f, 0.3f, 0.05f, 0.4f, 12});
            break;
        case SoundId::Coin:
            AddTone(s, {0, 0.07f, 988, 988, 0.3f, 10, 0.6f});
            AddTone(s, {0.06f, 0.2f, 1319, 1319, 0.3f, 12, 0.6f});
            break;
        case SoundId::Fuel:
            AddTone(s, {0, 0.18f, 330, 660, 0.35f, 9});
            AddNoise(s, {0, 0.18f, 0.05f, 0.2f, 0.2f, 0, true});
            break;
        case SoundId::Cargo:
            AddTone(s, {0, 0.08f, 659, 659, 0.3f, 14, 0.3f});
            AddTone(s, {0.06f, 0.08f, 880, 880, 0.3f, 14, 0.3f});
            AddTone(s, {0.12f, 0.2f, 1109, 1109, 0.3f, 11, 0.3f});
            break;
        case SoundId::Boost:
            AddNoise(s, {0, 0.45f, 0.02f, 0.35f, 0.7f, 0, true});
            AddTone(s, {0, 0.45f, 220, 660, 0.25f, 3, 0.2f, 0.05f});
            break;
        case SoundId::Crash:
            AddNoise(s, {0, 0.4f, 0.6f, 0.04f, 0.9f, 9});
            AddTone(s, {0, 0.3f, 260, 70, 0.5f, 9, 0.4f});
            break;
        case SoundId::Whoosh:
            AddNoise(s, {0, 0.35f, 0.02f, 0.25f, 0.7f, 0, true});
            break;
        // Notes start 0.1 s apart but last 0.18 s, so neighbours overlap; the last rings for 0.6 s
        // together with the 1318.5 Hz tone, which also starts at 0.3 s.
        case SoundId::Win: {
            const float notes[] = {523.25f, 659.25f, 783.99f, 1046.5f};
            for (int i = 0; i < 4; ++i)
                AddTone(s, {0.1f * float(i), i == 3 ? 0.6f : 0.18f, notes[i], notes[i], 0.3f,
                            i == 3 ? 4.0f : 7.0f, 0.4f});
            AddTone(s, {0.3f, 0.6f, 1318.5f, 1318.5f, 0.12f, 4});
            break;
        }
        // Each note sinks by 3% while it sounds, the first from 392 to about 380 Hz.
        case SoundId::Lose: {
            const float notes[] = {392.0f, 349.23f, 293.66f};
            for (int i = 0; i < 3; ++i)
                AddTone(s, {0.15f * float(i), i == 2 ? 0.45f : 0.18f, notes[i], notes[i] * 0.97f,
                            0.3f, 6, 0.5f});
            break;
        }
        case SoundId::Count:
            break;
    }
    // Overlapping layers can sum past full scale: the gains of WallBreak's first two are 0.9 and
    // 0.6.
    for (float& x : s)
        x = std::clamp(x, -1.0f, 1.0f);
    return s;
}

// Eight bars of four beats at 100 beats a minute: soft chord pads (I–vi–IV–V in C) under a
// plucked arpeggio. Every note ends inside the loop, so it repeats without a seam.
std::vector<float> SynthesiseMusic() {
    constexpr float kBeat = 0.6f;
    constexpr int kBars = 8;
    std::vector<float> s(size_t(kBars * 4 * kBeat * kRate), 0.0f);
    const float chords[4][3] = {{261.63f, 329.63f, 392.0f},
                                {220.0f, 261.63f, 329.63f},
                                {174.61f, 220.0f, 261.63f},
                                {196.0f, 246.94f, 293.66f}};
    for (int bar = 0; bar < kBars; ++bar) {
        const float* chord = chords[bar % 4];
        const float at = float(bar) * 4 * kBeat;
        for (int k = 0; k < 3; ++k)
            AddTone(s, {at, 4 * kBeat - 0.01f, chord[k], chord[k], 0.10f, 0.4f, 0, 0.3f});
        AddTone(s, {at, 2 * kBeat, chord[0] / 2, chord[0] / 2, 0.16f, 1.2f, 0, 0.02f});
        for (int step = 0; step < 8; ++step) {
            // Plays chord notes 0, 1, 2, 0 an octave up, then 1, 2, 0, 1 two octaves up; in the
            // first bar, step 0 is 523 Hz and step 4 is 1319 Hz.
            const float f = chord[step % 3] * (step >= 4 ? 4.0f : 2.0f);
            AddTone(s, {at + float(step) * kBeat / 2, kBeat / 2 - 0.005f, f, f, 0.07f, 9});
        }
    }
    // AddTone may lengthen the buffer, so the exact loop length is restored here.
    s.resize(size_t(kBars * 4 * kBeat * kRate));
    float peak = 0;
    for (float x : s)
        peak = std::max(peak, std::abs(x));
    // One common factor brings the peak to 0.9 and keeps the balance between layers.
    if (peak > 0)
        for (float& x : s)
            x *= 0.9f / peak;
    return s;
}

}  // namespace

const std::vector<float>& SoundBank::Effect(SoundId sound) {
    static const std::vector<float> none;
    // The first call for any sound, even Count, synthesises the entire bank; later calls only
    // index it.
    static const auto bank = [] {
        std::array<std::vector<float>, size_t(SoundId::Count)> b;
        for (size_t i = 0; i < b.size(); ++i)
            b[i] = Synthesise(SoundId(i));
        return b;
    }();
    return sound == SoundId::Count ? none : bank[size_t(sound)];
}

const std::vector<float>& SoundBank::Music() {
    static const std::vector<float> music = SynthesiseMusic();
    return music;
}

}  // namespace orbit
