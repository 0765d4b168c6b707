/*
 * Drives one SDL device as a haptics backend. Open looks for a joystick with rumble motors first
 * and tries haptic devices only if none is found, so at most one of the two handles is set.
 * Presets and constant vibrations are both reduced to a low strength, a high strength and a time,
 * which Rumble converts to the units of whichever device is open.
 */
#include "platform/haptics/SdlRumble.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <string>

#include "platform/core/Log.h"

namespace orbit {
namespace {

struct Pulse {
    float low, high, seconds;
};

Pulse PresetPulse(HapticPreset p) {
    switch (p) {
        case HapticPreset::Selection:
            return {0.15f, 0.3f, 0.02f};
        case HapticPreset::Success:
            return {0.4f, 0.7f, 0.15f};
        case HapticPreset::Failure:
            return {0.8f, 0.5f, 0.3f};
        case HapticPreset::RigidImpact:
            return {0.6f, 1.0f, 0.04f};
        case HapticPreset::MediumImpact:
            return {0.5f, 0.6f, 0.06f};
    }
    return {0, 0, 0};
}

uint16_t Motor(float strength) {
    // Maps 0..1 to SDL's 16-bit motor range and truncates: 0.5 gives 32767, 1 gives 65535.
    return uint16_t(std::clamp(strength, 0.0f, 1.0f) * 65535.0f);
}

}  // namespace

std::unique_ptr<SdlRumble> SdlRumble::Open() {
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_HAPTIC) != 0) {
        Log::Info(std::string("haptics: no vibration device (") + SDL_GetError() + ")");
        return nullptr;
    }
    std::unique_ptr<SdlRumble> r(new SdlRumble());
    for (int i = 0; i < SDL_NumJoysticks() && !r->joystick_; ++i) {
        SDL_Joystick* j = SDL_JoystickOpen(i);
        if (j && SDL_JoystickHasRumble(j) == SDL_TRUE) {
            r->joystick_ = j;
        } else if (j) {
            // A joystick without rumble is closed again at once, so only the chosen one stays
            // open.
            SDL_JoystickClose(j);
        }
    }
    for (int i = 0; i < SDL_NumHaptics() && !r->joystick_ && !r->haptic_; ++i) {
        SDL_Haptic* h = SDL_HapticOpen(i);
        if (h && SDL_HapticRumbleSupported(h) == SDL_TRUE && SDL_HapticRumbleInit(h) == 0) {
            r->haptic_ = h;
        } else if (h) {
            SDL_HapticClose(h);
        }
    }
    if (!r->joystick_ && !r->haptic_) {
        Log::Info("haptics: no vibration device; vibrations are recorded only");
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_HAPTIC);
        return nullptr;
    }
    return r;
}

SdlRumble::~SdlRumble() {
    // The motors are stopped while the handle is still open, and the device is closed before its
    // subsystem goes down.
    Stop();
    if (joystick_)
        SDL_JoystickClose(joystick_);
    if (haptic_)
        SDL_HapticClose(haptic_);
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_HAPTIC);
}

bool SdlRumble::Rumble(float low, float high, float seconds) {
    // Rounds to the nearest millisecond; negative times count as 0. The 0.02 s of a selection
    // become 20 ms.
    const auto ms = Uint32(std::max(seconds, 0.0f) * 1000.0f + 0.5f);
    if (joystick_)
        return SDL_JoystickRumble(joystick_, Motor(low), Motor(high), ms) == 0;
    // This call takes a single strength, so the stronger of the two motors' values stands for
    // both: a success pulse plays at 0.7.
    if (haptic_)
        return SDL_HapticRumblePlay(haptic_, std::max(low, high), ms) == 0;
    return false;
}

bool SdlRumble::Play(HapticPreset preset) {
    const Pulse p = PresetPulse(preset);
    return Rumble(p.low, p.high, p.seconds);
}

bool SdlRumble::Constant(float amplitude, float frequency, float duration) {
    const float f = std::clamp(frequency, 0.0f, 1.0f);
    // Amplitude 0.8 at frequency 0.25 drives the low motor at 0.6 and the high one at 0.2.
    return Rumble(amplitude * (1 - f), amplitude * f, duration);
}

void SdlRumble::Stop() {
    if (joystick_)
        SDL_JoystickRumble(joystick_, 0, 0, 0);
    if (haptic_)
        SDL_HapticRumbleStop(haptic_);
}

}  // namespace orbit
