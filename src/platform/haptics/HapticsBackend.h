#pragma once
// A device that vibrates. Haptics (the game's API) decides what plays; a backend only plays it.

namespace orbit {

enum class HapticPreset { Selection, Success, Failure, RigidImpact, MediumImpact };

class HapticsBackend {
public:
    virtual ~HapticsBackend() = default;
    virtual const char* name() const = 0;
    // Each returns true when the device took the request.
    virtual bool Play(HapticPreset preset) = 0;
    // amplitude and frequency 0..1, duration in seconds.
    virtual bool Constant(float amplitude, float frequency, float duration) = 0;
    virtual void Stop() = 0;
};

}  // namespace orbit
