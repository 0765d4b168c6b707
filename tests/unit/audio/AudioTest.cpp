#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/Audio.h"

namespace orbit::testing {
namespace {

TEST(AudioTest, EffectsAreShortAudibleAndWithinRange) {
    for (int i = 0; i < int(SoundId::Count); ++i) {
        const std::vector<float>& s = Audio::Samples(SoundId(i));
        SCOPED_TRACE(EnumNames<SoundId>::names[size_t(i)]);
        ASSERT_FALSE(s.empty());
        EXPECT_LT(s.size(), size_t(Audio::kSampleRate));  // under a second
        float peak = 0;
        for (float x : s) {
            ASSERT_TRUE(std::isfinite(x));
            peak = std::max(peak, std::abs(x));
        }
        EXPECT_GT(peak, 0.1f);
        EXPECT_LE(peak, 1.0f);
    }
}

TEST(AudioTest, MutedPlaysAreDropped) {
    Audio::Reset();
    Audio::Play(SoundId::Coin);
    Audio::SetMuted(true);
    Audio::Play(SoundId::Coin);
    EXPECT_EQ(Audio::playCount(SoundId::Coin), 1);
    Audio::SetMuted(false);
    Audio::Play(SoundId::Coin);
    EXPECT_EQ(Audio::playCount(SoundId::Coin), 2);
    Audio::Reset();
}

TEST(AudioTest, PauseStartsNothingAndIsApartFromTheMute) {
    Audio::Reset();
    Audio::SetPaused(true);
    Audio::Play(SoundId::Coin);
    EXPECT_EQ(Audio::playCount(SoundId::Coin), 0);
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
