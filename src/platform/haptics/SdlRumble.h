#pragma once
// Vibration through SDL: a game controller's or joystick's rumble motors, else a haptic device
// with rumble (a phone's vibrator). Presets are short pulses of fixed strength; a constant
// vibration splits its amplitude between the low-frequency and the high-frequency motor by its
// frequency (0 = all low, 1 = all high).

#include <memory>

#include "platform/haptics/HapticsBackend.h"

struct _SDL_Joystick;
struct _SDL_Haptic;

namespace orbit {

class SdlRumble : public HapticsBackend {
public:
    // A backend on the first device that can rumble, or nullptr (with a log line) when there is
    // none.
    static std::unique_ptr<SdlRumble> Open();
    ~SdlRumble() override;

    const char* name() const override { return "sdl-rumble"; }
    bool Play(HapticPreset preset) override;
    bool Constant(float amplitude, float frequency, float duration) override;
    void Stop() override;

private:
    SdlRumble() = default;
    bool Rumble(float low, float high, float seconds);

    _SDL_Joystick* joystick_ = nullptr;
    _SDL_Haptic* haptic_ = nullptr;
};

}  // namespace orbit
