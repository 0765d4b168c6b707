#include "platform/audio/Audio.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Log.h"

namespace orbit {
namespace {

constexpr float kTau = 6.2831853f;
constexpr float kMasterGain = 0.5f;

struct Voice {
    SoundId sound;
    size_t position;
};

struct AudioState {
    SDL_AudioDeviceID device = 0;
    bool triedDevice = false;
    bool muted = false;
    bool paused = false;
    std::array<int, size_t(SoundId::Count)> counts{};
    std::vector<Voice> voices;  // touched by the device's thread under SDL's device lock
};

AudioState& A() {
    static AudioState s;
    return s;
}

// A tone that sweeps from f0 to f1 with an exponential decay; `square` mixes in odd harmonics.
void AddTone(std::vector<float>& out, float start, float seconds, float f0, float f1, float gain,
             float decay, float square = 0) {
    const size_t from = size_t(start * Audio::kSampleRate);
    const size_t n = size_t(seconds * Audio::kSampleRate);
    if (out.size() < from + n)
        out.resize(from + n, 0.0f);
    float phase = 0;
    for (size_t i = 0; i < n; ++i) {
        const float t = float(i) / Audio::kSampleRate;
        const float f = f0 + (f1 - f0) * (t / seconds);
        phase += kTau * f / Audio::kSampleRate;
        const float s = std::sin(phase) + square * std::sin(3 * phase) / 3;
        // A 2 ms attack avoids a click at the start.
        const float env = std::min(1.0f, t / 0.002f) * std::exp(-decay * t);
        out[from + i] += gain * env * s;
    }
}

// Noise through a one-pole low-pass whose cut-off moves from c0 to c1 (0..1).
void AddNoise(std::vector<float>& out, float seconds, float c0, float c1, float gain, float decay,
              bool swell) {
    const size_t n = size_t(seconds * Audio::kSampleRate);
    if (out.size() < n)
        out.resize(n, 0.0f);
    uint32_t seed = 0x9E3779B9u;
    float y = 0;
    for (size_t i = 0; i < n; ++i) {
        seed = seed * 1664525u + 1013904223u;
        const float white = float(seed >> 8) / float(1u << 24) * 2 - 1;
        const float t = float(i) / Audio::kSampleRate;
        const float c = c0 + (c1 - c0) * (t / seconds);
        y += c * (white - y);
        const float env = swell ? std::sin(3.14159265f * t / seconds) : std::exp(-decay * t);
        out[i] += gain * env * y;
    }
}

std::vector<float> Synthesise(SoundId id) {
    std::vector<float> s;
    switch (id) {
        case SoundId::Click:
            AddTone(s, 0, 0.04f, 1800, 1400, 0.6f, 90);
            break;
        case SoundId::Coin:
            AddTone(s, 0, 0.08f, 988, 988, 0.35f, 10, 0.6f);
            AddTone(s, 0.07f, 0.22f, 1319, 1319, 0.35f, 12, 0.6f);
            break;
        case SoundId::Hit:
            AddNoise(s, 0.14f, 0.35f, 0.08f, 0.9f, 28, false);
            AddTone(s, 0, 0.12f, 160, 60, 0.5f, 25);
            break;
        case SoundId::Shot:
            AddTone(s, 0, 0.07f, 1400, 500, 0.3f, 40, 0.3f);
            break;
        case SoundId::Whoosh:
            AddNoise(s, 0.35f, 0.02f, 0.25f, 0.8f, 0, true);
            break;
        case SoundId::Success: {
            const float notes[] = {523.25f, 659.25f, 783.99f, 1046.5f};
            for (int i = 0; i < 4; ++i)
                AddTone(s, 0.09f * float(i), i == 3 ? 0.4f : 0.16f, notes[i], notes[i], 0.3f, 7,
                        0.4f);
            break;
        }
        case SoundId::Fail: {
            const float notes[] = {392.0f, 349.23f, 293.66f};
            for (int i = 0; i < 3; ++i)
                AddTone(s, 0.14f * float(i), i == 2 ? 0.4f : 0.18f, notes[i], notes[i] * 0.97f,
                        0.3f, 6, 0.5f);
            break;
        }
        case SoundId::Count:
            break;
    }
    for (float& x : s)
        x = std::clamp(x, -1.0f, 1.0f);
    return s;
}

const std::array<std::vector<float>, size_t(SoundId::Count)>& Bank() {
    static const auto bank = [] {
        std::array<std::vector<float>, size_t(SoundId::Count)> b;
        for (size_t i = 0; i < b.size(); ++i)
            b[i] = Synthesise(SoundId(i));
        return b;
    }();
    return bank;
}

void Mix(void*, Uint8* stream, int bytes) {
    auto* out = reinterpret_cast<float*>(stream);
    const size_t frames = size_t(bytes) / sizeof(float);
    std::fill(out, out + frames, 0.0f);
    AudioState& s = A();
    const auto& bank = Bank();
    for (Voice& v : s.voices) {
        const std::vector<float>& pcm = bank[size_t(v.sound)];
        const size_t n = std::min(frames, pcm.size() - std::min(v.position, pcm.size()));
        for (size_t i = 0; i < n; ++i)
            out[i] += pcm[v.position + i] * kMasterGain;
        v.position += n;
    }
    std::erase_if(s.voices,
                  [&](const Voice& v) { return v.position >= bank[size_t(v.sound)].size(); });
    for (size_t i = 0; i < frames; ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace

bool Audio::OpenDevice() {
    AudioState& s = A();
    if (s.device)
        return true;
    const bool firstTry = !s.triedDevice;
    s.triedDevice = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (firstTry)
            Log::Info(std::string("audio: no sound (") + SDL_GetError() + "); playing silently");
        return false;
    }
    Bank();  // synthesised before the device's thread first asks for samples
    SDL_AudioSpec want{}, have{};
    want.freq = kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 512;
    want.callback = Mix;
    s.device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!s.device) {
        if (firstTry)
            Log::Info(std::string("audio: no output device (") + SDL_GetError() +
                      "); playing silently");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    SDL_PauseAudioDevice(s.device, s.paused ? 1 : 0);
    return true;
}

void Audio::CloseDevice() {
    AudioState& s = A();
    if (!s.device)
        return;
    SDL_CloseAudioDevice(s.device);
    s.device = 0;
    s.voices.clear();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool Audio::hasDevice() {
    return A().device != 0;
}

void Audio::Play(SoundId sound) {
    AudioState& s = A();
    if (s.muted || s.paused || sound == SoundId::Count)
        return;
    ++s.counts[size_t(sound)];
    if (!s.device)
        return;
    SDL_LockAudioDevice(s.device);
    if (int(s.voices.size()) >= kMaxVoices)
        s.voices.erase(s.voices.begin());
    s.voices.push_back({sound, 0});
    SDL_UnlockAudioDevice(s.device);
}

void Audio::SetMuted(bool muted) {
    AudioState& s = A();
    s.muted = muted;
    if (muted && s.device) {
        SDL_LockAudioDevice(s.device);
        s.voices.clear();
        SDL_UnlockAudioDevice(s.device);
    }
}

bool Audio::muted() {
    return A().muted;
}

void Audio::SetPaused(bool paused) {
    AudioState& s = A();
    if (s.paused == paused)
        return;
    s.paused = paused;
    // The device holds its voices where they stopped and goes on from there.
    if (s.device)
        SDL_PauseAudioDevice(s.device, paused ? 1 : 0);
}

bool Audio::paused() {
    return A().paused;
}

const std::vector<float>& Audio::Samples(SoundId sound) {
    static const std::vector<float> none;
    return sound == SoundId::Count ? none : Bank()[size_t(sound)];
}

int Audio::playCount(SoundId sound) {
    return sound == SoundId::Count ? 0 : A().counts[size_t(sound)];
}

void Audio::Reset() {
    SetMuted(false);
    SetPaused(false);
    A().counts.fill(0);
}

}  // namespace orbit
