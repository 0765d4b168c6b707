/*
 * Checks that haptic requests are recorded whether or not they play, and that only allowed ones
 * reach the device. Requests go through the static Haptics functions to a fake backend that counts
 * calls, so the tests can compare what was asked for with what was played. The console test reads
 * the same records as printed text. Haptics keeps its state between tests, so the fixture resets
 * it before and after.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/Console.h"
#include "platform/core/Engine.h"
#include "platform/haptics/Haptics.h"

namespace orbit::testing {
namespace {

// Counts what reaches the device.
class FakeDevice : public HapticsBackend {
public:
    struct Counts {
        int presets = 0, constants = 0, stops = 0;
    };
    explicit FakeDevice(Counts* c) : counts(c) {}
    const char* name() const override { return "fake"; }
    // The comma expression counts the call and then returns true, which tells the caller that the
    // effect played.
    bool Play(HapticPreset) override { return ++counts->presets, true; }
    bool Constant(float, float, float) override { return ++counts->constants, true; }
    void Stop() override { ++counts->stops; }
    // The counts live in the fixture because the device is handed over as a unique_ptr. They must
    // outlive the device, which writes through this pointer.
    Counts* counts;
};

class HapticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Haptics::Reset();
        Haptics::SetBackend(std::make_unique<FakeDevice>(&device));
    }
    void TearDown() override { Haptics::Reset(); }
    FakeDevice::Counts device;
};

TEST_F(HapticsTest, NothingPlaysWhileSwitchedOffButEverythingIsRecorded) {
    Haptics::Play(HapticPreset::Success);
    Haptics::SetEnabled(false);
    EXPECT_EQ(device.stops, 1) << "switching off ends what is playing";
    Haptics::Play(HapticPreset::Failure);
    Haptics::Constant(0.5f, 0.1f, 1);
    EXPECT_EQ(device.presets, 1);
    EXPECT_EQ(device.constants, 0);
    Haptics::SetEnabled(true);
    Haptics::Constant(0.25f, 0.22f, 0.2f);
    EXPECT_EQ(device.constants, 1);

    const auto& r = Haptics::records();
    // All four requests are kept in call order, including the two made while switched off; these
    // show as "off" and never reached the device.
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(r[0].Describe(), "success played");
    EXPECT_EQ(r[1].Describe(), "failure off");
    EXPECT_EQ(r[2].Describe(), "constant 0.5 0.1 1 off");
    EXPECT_EQ(r[3].Describe(), "constant 0.25 0.22 0.2 played");
}

TEST_F(HapticsTest, ConstantVibrationIsClampedAndZeroLengthPlaysNothing) {
    Haptics::Constant(3, -1, 0.5f);
    Haptics::Constant(0.5f, 0.5f, 0);
    ASSERT_EQ(Haptics::records().size(), 2u);
    // An amplitude of 3 is lowered to 1 and a frequency of -1 is raised to 0. The request with
    // zero length is still recorded, but as not played, so the device counts one constant.
    EXPECT_EQ(Haptics::records()[0].amplitude, 1);
    EXPECT_EQ(Haptics::records()[0].frequency, 0);
    EXPECT_FALSE(Haptics::records()[1].played);
    EXPECT_EQ(device.constants, 1);
    Haptics::Stop();
    EXPECT_EQ(device.stops, 1);
}

TEST_F(HapticsTest, TheConsolePrintsWhatIsNew) {
    std::ostringstream out, err;
    Console console(out, err, 1.0f / 60, [] { Engine::Get().Frame(1.0f / 60); });
    Haptics::Play(HapticPreset::RigidImpact);
    ASSERT_TRUE(console.RunLine("haptics", 1));
    Haptics::Play(HapticPreset::Selection);
    ASSERT_TRUE(console.RunLine("haptics off", 2));
    Haptics::Play(HapticPreset::MediumImpact);
    ASSERT_TRUE(console.RunLine("haptics", 3));
    ASSERT_TRUE(console.RunLine("haptics", 4));
    // Each record is printed once, with the outcome it had when it was requested: the selection
    // stays "played" although haptics were switched off later. With nothing new to show, the
    // command prints "none".
    EXPECT_EQ(out.str(),
              "haptic = rigid-impact played\n"
              "haptic = selection played\n"
              "haptic = medium-impact off\n"
              "haptic = none\n");
    EXPECT_FALSE(Haptics::enabled());
    // An unknown word after the command makes RunLine return false.
    EXPECT_FALSE(console.RunLine("haptics loud", 5));
}

}  // namespace
}  // namespace orbit::testing
