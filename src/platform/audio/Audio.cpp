#include "platform/audio/Audio.h"

#include <SDL2/SDL.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "platform/audio/Mixer.h"
#include "platform/audio/SoundBank.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace orbit {
namespace {

constexpr float kMusicGain = 0.12f;

struct Mix {
    float gain;
    int voices;    // at most this many of the effect at once
    float jitter;  // ± fraction of random pitch variation
    bool rises = false;
};

// Shots are the most frequent and the quietest; the win and a wall breaking stand out.
constexpr std::array<Mix, size_t(SoundId::Count)> kMix = {{
    {0.55f, 2, 0.03f},        // Tap
    {0.22f, 3, 0.06f},        // Shot
    {0.50f, 4, 0.02f, true},  // GateHit
    {0.70f, 2, 0.0f},         // GatePass
    {0.55f, 3, 0.05f},        // WallHit
    {0.85f, 2, 0.04f},        // WallBreak
    {0.45f, 4, 0.04f},        // Coin
    {0.55f, 3, 0.03f},        // Fuel
    {0.55f, 3, 0.03f},        // Cargo
    {0.60f, 2, 0.02f},        // Boost
    {0.80f, 2, 0.04f},        // Crash
    {0.50f, 2, 0.05f},        // Whoosh
    {0.80f, 1, 0.0f},         // Win
    {0.75f, 1, 0.0f},         // Lose
}};

struct AudioState {
    // The record list has its full room from the start: a play never allocates.
    AudioState() { records.reserve(Audio::kMaxRecords); }

    SDL_AudioDeviceID device = 0;
    bool triedDevice = false;
    bool muted = false;
    bool paused = false;
    bool music = false;
    Mixer mixer;  // touched by the device's thread under SDL's device lock
    std::vector<SoundPlay> records;
    size_t total = 0;
    std::array<int, size_t(SoundId::Count)> counts{};
    // The rising gate hits.
    int repeatStep = 0;
    float lastRepeatTime = -1e9f;
    // Its own generator, so that sound never shifts the game's seeded random sequence.
    uint32_t seed = 0x2545F491u;
};

AudioState& A() {
    static AudioState s;
    return s;
}

float NextJitter(AudioState& s) {
    s.seed = s.seed * 1664525u + 1013904223u;
    return float(s.seed >> 8) / float(1u << 24) * 2 - 1;
}

void MixCallback(void*, Uint8* stream, int bytes) {
    A().mixer.Mix(reinterpret_cast<float*>(stream), size_t(bytes) / sizeof(float));
}

// Runs `f` on the mixer with the device's thread held off.
template <class F>
void WithMixer(F f) {
    AudioState& s = A();
    if (!s.device)
        return;
    SDL_LockAudioDevice(s.device);
    f(s.mixer);
    SDL_UnlockAudioDevice(s.device);
}

void ApplyMusic() {
    const AudioState& s = A();
    const float gain = s.music && !s.muted ? kMusicGain : 0.0f;
    WithMixer([&](Mixer& m) { m.SetLoop(&SoundBank::Music(), gain); });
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
    SDL_AudioSpec want{}, have{};
    want.freq = kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 512;
    want.callback = MixCallback;
    s.device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!s.device) {
        if (firstTry)
            Log::Info(std::string("audio: no output device (") + SDL_GetError() +
                      "); playing silently");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // Synthesised while the new device is still paused, before its thread first asks for
    // samples; without a device nothing is synthesised up front.
    for (int i = 0; i < int(SoundId::Count); ++i)
        SoundBank::Effect(SoundId(i));
    SoundBank::Music();
    ApplyMusic();
    SDL_PauseAudioDevice(s.device, s.paused ? 1 : 0);
    return true;
}

void Audio::CloseDevice() {
    AudioState& s = A();
    if (!s.device)
        return;
    SDL_CloseAudioDevice(s.device);
    s.device = 0;
    s.mixer = Mixer();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool Audio::hasDevice() {
    return A().device != 0;
}

void Audio::Play(SoundId sound) {
    if (sound == SoundId::Count)
        return;
    AudioState& s = A();
    if (s.paused)
        return;
    const Mix& mix = kMix[size_t(sound)];
    float pitch = 1 + mix.jitter * NextJitter(s);
    if (mix.rises) {
        const float now = Time::unscaledTime;
        s.repeatStep =
            now - s.lastRepeatTime <= kRepeatWindowSec ? std::min(s.repeatStep + 1, 12) : 0;
        s.lastRepeatTime = now;
        pitch *= std::exp2(float(s.repeatStep) / 12);
    }
    const SoundPlay play{sound, pitch, mix.gain, !s.muted, Time::unscaledTime};
    if (s.records.size() >= kMaxRecords)
        s.records.erase(s.records.begin(), s.records.begin() + kMaxRecords / 4);
    s.records.push_back(play);
    ++s.total;
    if (s.muted)
        return;
    ++s.counts[size_t(sound)];
    WithMixer([&](Mixer& m) { m.Start(&SoundBank::Effect(sound), pitch, mix.gain, mix.voices); });
}

void Audio::SetMuted(bool muted) {
    A().muted = muted;
    if (muted)
        WithMixer([](Mixer& m) { m.StopAll(); });
    ApplyMusic();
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

void Audio::SetMusic(bool on) {
    A().music = on;
    ApplyMusic();
}

bool Audio::musicOn() {
    return A().music && !A().muted;
}

const std::vector<float>& Audio::Samples(SoundId sound) {
    return SoundBank::Effect(sound);
}

const std::vector<SoundPlay>& Audio::records() {
    return A().records;
}

size_t Audio::totalRecorded() {
    return A().total;
}

int Audio::playCount(SoundId sound) {
    return sound == SoundId::Count ? 0 : A().counts[size_t(sound)];
}

void Audio::Reset() {
    AudioState& s = A();
    s.records.clear();
    s.counts.fill(0);
    s.repeatStep = 0;
    s.lastRepeatTime = -1e9f;
    s.music = false;
    SetMuted(false);
    SetPaused(false);
}

}  // namespace orbit
