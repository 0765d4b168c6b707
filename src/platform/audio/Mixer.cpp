/*
 * Sums pitched voices and one optional loop into a mono buffer. Start appends, so the vector runs
 * from oldest to newest, and both eviction rules rely on that order. Mix advances the voices,
 * erases the finished ones, adds the loop and then limits the sum. Nothing here locks, so callers
 * on different threads must take turns.
 */
#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace orbit {

void Mixer::Start(const std::vector<float>* samples, float pitch, float gain, int limit) {
    if (!samples || samples->empty() || pitch <= 0 || gain <= 0)
        return;
    // The limit is at least 1, so reaching it means a match exists and erase never receives end().
    if (voiceCount(samples) >= std::max(1, limit)) {
        const auto oldest = std::find_if(voices_.begin(), voices_.end(),
                                         [&](const Voice& v) { return v.samples == samples; });
        voices_.erase(oldest);
    }
    if (int(voices_.size()) >= kMaxVoices)
        voices_.erase(voices_.begin());
    voices_.push_back({samples, 0.0, pitch, gain});
}

void Mixer::SetLoop(const std::vector<float>* samples, float gain) {
    // Setting the same loop again, say with another gain, keeps its place.
    if (samples != loop_)
        loopPosition_ = 0;
    loop_ = samples && !samples->empty() ? samples : nullptr;
    loopGain_ = std::max(0.0f, gain);
}

void Mixer::StopAll() {
    voices_.clear();
}

int Mixer::voiceCount(const std::vector<float>* samples) const {
    return int(std::count_if(voices_.begin(), voices_.end(),
                             [&](const Voice& v) { return v.samples == samples; }));
}

void Mixer::Mix(float* out, size_t frames) {
    std::fill(out, out + frames, 0.0f);
    for (Voice& v : voices_) {
        const std::vector<float>& pcm = *v.samples;
        // Interpolation reads pcm[at + 1], so a voice stops before the last sample; a one-sample
        // effect has last = 0 and is dropped unheard.
        const double last = double(pcm.size() - 1);
        for (size_t i = 0; i < frames && v.position < last; ++i) {
            // Linear interpolation between neighbouring samples: cheap and clean enough for
            // pitch changes of a few semitones.
            const size_t at = size_t(v.position);
            const float frac = float(v.position - double(at));
            out[i] += v.gain * (pcm[at] + (pcm[at + 1] - pcm[at]) * frac);
            v.position += v.pitch;
        }
    }
    std::erase_if(voices_,
                  [](const Voice& v) { return v.position >= double(v.samples->size() - 1); });
    if (loop_ && loopGain_ > 0) {
        const std::vector<float>& pcm = *loop_;
        for (size_t i = 0; i < frames; ++i) {
            out[i] += loopGain_ * pcm[loopPosition_];
            loopPosition_ = (loopPosition_ + 1) % pcm.size();
        }
    }
    // Soft limiter: unity for quiet sums, bending smoothly toward ±1 for loud ones.
    for (size_t i = 0; i < frames; ++i)
        out[i] = std::tanh(out[i]);
}

}  // namespace orbit
