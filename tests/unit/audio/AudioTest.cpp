// The sound effects, the mixer's limits and the mix rules game code gets from Audio::Play.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/Audio.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/SoundBank.h"
#include "platform/core/Time.h"

namespace orbit::testing {
namespace {

// Largest distance from zero, 0 for an empty vector. A NaN sample compares false inside std::max
// and leaves the peak as it was, which is why the effects are also checked with isfinite.
float Peak(const std::vector<float>& s) {
    float peak = 0;
    for (float x : s)
        peak = std::max(peak, std::abs(x));
    return peak;
}

TEST(AudioTest, EffectsAreShortAudibleAndWithinRange) {
    for (int i = 0; i < int(SoundId::Count); ++i) {
        const std::vector<float>& s = Audio::Samples(SoundId(i));
        // Names the effect in a failure, since the checks below are the same for every pass of the
        // loop.
        SCOPED_TRACE(EnumNames<SoundId>::names[size_t(i)]);
        ASSERT_FALSE(s.empty());
        EXPECT_LT(s.size(), size_t(Audio::kSampleRate));  // under a second
        EXPECT_TRUE(std::all_of(s.begin(), s.end(), [](float x) { return std::isfinite(x); }));
        EXPECT_GT(Peak(s), 0.1f);
        EXPECT_LE(Peak(s), 1.0f);
        // Starts and ends near silence, so no effect clicks.
        EXPECT_LT(std::abs(s.front()), 0.05f);
        EXPECT_LT(std::abs(s.back()), 0.05f);
    }
}

TEST(AudioTest, TheMusicLoopIsQuietlySeamless) {
    const std::vector<float>& m = SoundBank::Music();
    // Checked before front() and back() are read, which need a sample to be there.
    ASSERT_GT(m.size(), size_t(4 * SoundBank::kSampleRate));
    EXPECT_LE(Peak(m), 1.0f);
    // The wrap from the last sample to the first is no bigger a step than the music makes.
    EXPECT_LT(std::abs(m.back() - m.front()), 0.05f);
}

TEST(MixerTest, AnEffectsVoiceLimitAndTheMixersLimitDropTheOldestVoice) {
    // The two vectors hold equal samples, yet their voices are counted apart: the mixer tells
    // sounds by address, not by content.
    const std::vector<float> a(1000, 0.1f), b(1000, 0.1f);
    Mixer mixer;
    for (int i = 0; i < 5; ++i)
        mixer.Start(&a, 1, 1, 3);
    // Five starts with a limit of 3 leave 3 voices, so the two oldest were dropped.
    EXPECT_EQ(mixer.voiceCount(&a), 3);
    // A limit of 100 is out of reach for 40 starts, so here just the mixer's own limit can drop
    // voices. The three voices of a are older than those of b and go first.
    for (int i = 0; i < 40; ++i)
        mixer.Start(&b, 1, 1, 100);
    EXPECT_EQ(mixer.voiceCount(), Mixer::kMaxVoices);
    EXPECT_EQ(mixer.voiceCount(&a), 0);  // the oldest gave way
}

TEST(MixerTest, PitchSetsHowFastAVoiceEndsAndLoudSumsBendBelowFullScale) {
    // Each sample holds its own index divided by 2000, so an output value tells which sample was
    // read.
    std::vector<float> ramp(2001);
    for (size_t i = 0; i < ramp.size(); ++i)
        ramp[i] = float(i) / 2000;
    Mixer mixer;
    mixer.Start(&ramp, 2, 1, 4);
    std::vector<float> out(600);
    mixer.Mix(out.data(), out.size());
    // An octave up reads every other sample: 600 frames reach sample 1198.
    EXPECT_NEAR(out[599], std::tanh(1198.0f / 2000), 1e-4f);
    // The second block starts at sample 1200 and reaches the last one, 2000, at frame 400. The
    // rest is silence, and the zero at the end shows that Mix overwrites the buffer instead of
    // adding to what the first block left there.
    mixer.Mix(out.data(), out.size());
    EXPECT_EQ(mixer.voiceCount(), 0);
    EXPECT_EQ(out[599], 0.0f);

    const std::vector<float> loud(500, 1.0f);
    for (int i = 0; i < 10; ++i)
        mixer.Start(&loud, 1, 1, 10);
    // Ten voices at 1.0 sum to 10, which tanh bends to just about 1. Mixing 400 of the 500 samples
    // leaves the voices unfinished, so they have to be stopped before the quiet voice is measured
    // alone.
    mixer.Mix(out.data(), 400);
    EXPECT_TRUE(std::all_of(out.begin(), out.begin() + 400, [](float x) { return x <= 1.0f; }));
    EXPECT_GT(out[100], 0.99f);
    // A quiet voice passes nearly unchanged.
    mixer.StopAll();
    const std::vector<float> quiet(500, 0.1f);
    mixer.Start(&quiet, 1, 1, 1);
    mixer.Mix(out.data(), 100);
    // tanh(0.1) is about 0.0997, well inside the tolerance.
    EXPECT_NEAR(out[50], 0.1f, 0.001f);
}

TEST(MixerTest, TheLoopWrapsUntilItsGainIsZero) {
    const std::vector<float> loop = {0.1f, 0.2f, 0.3f};
    Mixer mixer;
    mixer.SetLoop(&loop, 1);
    std::vector<float> out(7);
    // Seven frames over three samples pass the end twice: frames 3 and 6 both read sample 0 again.
    mixer.Mix(out.data(), out.size());
    EXPECT_NEAR(out[3], std::tanh(0.1f), 1e-6f);
    EXPECT_NEAR(out[6], std::tanh(0.1f), 1e-6f);
    // A gain of zero ends the loop rather than playing it silently, so looping() turns false as
    // well.
    mixer.SetLoop(&loop, 0);
    EXPECT_FALSE(mixer.looping());
    mixer.Mix(out.data(), out.size());
    EXPECT_EQ(out[0], 0.0f);
}

// Audio and Time keep static state, so both are reset before and after each test; otherwise a run
// of hits or a clock value from one test would change the pitches in the next.
class AudioPlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        Audio::Reset();
        Time::unscaledTime = 0;
    }
    void TearDown() override {
        Audio::Reset();
        Time::unscaledTime = 0;
    }
    // Pitches of one sound in the order it was played. The records also hold plays made while
    // muted, so this is not a count of what was heard.
    static std::vector<float> Pitches(SoundId sound) {
        std::vector<float> p;
        for (const SoundPlay& r : Audio::records())
            if (r.sound == sound)
                p.push_back(r.pitch);
        return p;
    }
};

TEST_F(AudioPlayTest, GateHitsInQuickSuccessionClimbAndAPauseStartsLowAgain) {
    // Sixteen hits 0.2 s apart count as one run. The last pass also moves the clock, so with the
    // added second the seventeenth hit comes 1.2 s after the sixteenth.
    for (int i = 0; i < 16; ++i) {
        Audio::Play(SoundId::GateHit);
        Time::unscaledTime += 0.2f;
    }
    Time::unscaledTime += 1.0f;
    Audio::Play(SoundId::GateHit);
    const std::vector<float> p = Pitches(SoundId::GateHit);
    ASSERT_EQ(p.size(), 17u);
    // Hits 0 to 12 must each be higher than the one before, so the jitter has to stay smaller than
    // a step of the climb. From hit 12 on the pitch holds, which is why hit 15 is compared with
    // hit 12.
    for (size_t i = 1; i < 13; ++i)
        EXPECT_GT(p[i], p[i - 1]) << i;
    // An octave at most, whatever the jitter.
    EXPECT_LT(p[15], 2.1f);
    EXPECT_NEAR(p[15], p[12], 0.1f);
    EXPECT_NEAR(p[16], 1.0f, 0.05f);
}

TEST_F(AudioPlayTest, ShotsVaryInPitchAndMutedPlaysAreRecordedButNotCounted) {
    for (int i = 0; i < 8; ++i)
        Audio::Play(SoundId::Shot);
    const std::vector<float> p = Pitches(SoundId::Shot);
    // With equal pitches the spread would be 0, so this fails if shots lose their variation.
    EXPECT_GT(*std::max_element(p.begin(), p.end()) - *std::min_element(p.begin(), p.end()), 0.01f);
    Audio::SetMusic(true);
    EXPECT_TRUE(Audio::musicOn());
    // The mute hides the music without forgetting that it was switched on, so lifting the mute
    // below brings it back with no second SetMusic.
    Audio::SetMuted(true);
    EXPECT_FALSE(Audio::musicOn());
    Audio::Play(SoundId::Win);
    EXPECT_EQ(Audio::playCount(SoundId::Shot), 8);
    EXPECT_EQ(Audio::playCount(SoundId::Win), 0);
    // Eight shots and the muted win: the mute keeps a play out of the count but not out of the
    // records.
    ASSERT_EQ(Audio::records().size(), 9u);
    EXPECT_FALSE(Audio::records().back().played);
    Audio::SetMuted(false);
    EXPECT_TRUE(Audio::musicOn());
}

TEST(AudioTest, PauseStartsNothingAndIsApartFromTheMute) {
    // This test runs without the fixture, so it resets the shared audio state itself at both ends.
    Audio::Reset();
    Audio::SetPaused(true);
    Audio::Play(SoundId::Coin);
    EXPECT_EQ(Audio::playCount(SoundId::Coin), 0);
    // A mute switched on and off again during the pause must not lift the pause.
    Audio::SetMuted(true);
    Audio::SetMuted(false);
    EXPECT_TRUE(Audio::paused());
    Audio::SetPaused(false);
    Audio::Play(SoundId::Coin);
    EXPECT_EQ(Audio::playCount(SoundId::Coin), 1);
    Audio::Reset();
}

}  // namespace
}  // namespace orbit::testing
