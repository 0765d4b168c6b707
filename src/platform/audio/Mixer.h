#pragma once
// Mixes playing voices into a mono float buffer. Each voice reads its effect's samples at its own
// rate (the pitch), so one synthesised effect serves every pitch. Rapid fire cannot pile up: an
// effect has its own voice limit, the whole mixer has one too, and the oldest voice gives way;
// the sum passes a soft limiter so that many voices at once bend instead of clipping. The mixer
// knows nothing of devices: the SDL callback and tests call Mix alike.

#include <cstddef>
#include <vector>

namespace orbit {

class Mixer {
public:
    static constexpr int kMaxVoices = 16;

    // `samples` must outlive the voice (the sound bank's effects live for the program).
    // `limit` is how many voices of this same effect may play at once.
    void Start(const std::vector<float>* samples, float pitch, float gain, int limit);
    // A looping voice at `gain` (0 stops it); one loop at a time.
    void SetLoop(const std::vector<float>* samples, float gain);
    void StopAll();

    // Writes `frames` samples (overwriting `out`), then drops finished voices.
    void Mix(float* out, size_t frames);

    int voiceCount() const { return int(voices_.size()); }
    int voiceCount(const std::vector<float>* samples) const;
    bool looping() const { return loop_ != nullptr && loopGain_ > 0; }

private:
    struct Voice {
        const std::vector<float>* samples;
        double position;
        float pitch;
        float gain;
    };
    std::vector<Voice> voices_;
    const std::vector<float>* loop_ = nullptr;
    float loopGain_ = 0;
    size_t loopPosition_ = 0;
};

}  // namespace orbit
