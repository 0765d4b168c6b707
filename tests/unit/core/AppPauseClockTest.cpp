// The app's pause on the engine's clock, apart from the time scale, and the frame time a stall
// turns into.

#include <cmath>
#include <limits>

#include "EngineFixture.h"
#include "platform/core/FrameClock.h"
#include "platform/tween/Tweens.h"

namespace orbit::testing {
namespace {

class FixedCounter : public Component {
    ORBIT_COMPONENT(FixedCounter)
public:
    int fixedSteps = 0;
    void FixedUpdate() override { ++fixedSteps; }
};

class AppPauseClockTest : public EngineTest {};

TEST_F(AppPauseClockTest, PauseHoldsGameTimeApartFromTheTimeScale) {
    GameObject* go = GameObject::Create("Mover");
    auto* counter = go->AddComponent<FixedCounter>();
    Tweens::MoveX(go->transform(), 10.0f, 10.0f).SetEase(Ease::Linear);
    Frames(60);
    const float x = go->transform()->position().x;
    const int steps = counter->fixedSteps;
    EXPECT_NEAR(x, 1.0f, 1e-3f);

    Time::paused = true;
    Frames(120);
    EXPECT_EQ(go->transform()->position().x, x);
    EXPECT_EQ(counter->fixedSteps, steps);
    EXPECT_EQ(Time::deltaTime, 0.0f);
    EXPECT_GT(Time::unscaledDeltaTime, 0.0f);

    // A developer freeze lifted while the app is paused leaves the pause in place...
    Time::timeScale = 0;
    Time::timeScale = 1;
    Frames(10);
    EXPECT_EQ(go->transform()->position().x, x);
    // ...and lifting the pause under a developer freeze leaves the freeze.
    Time::timeScale = 0;
    Time::paused = false;
    Frames(10);
    EXPECT_EQ(go->transform()->position().x, x);
    Time::timeScale = 1;
    Frames(60);
    EXPECT_NEAR(go->transform()->position().x, 2.0f, 1e-3f);
    EXPECT_GT(counter->fixedSteps, steps);
}

TEST(FrameClockTest, StallsCountAsOneOrdinaryFrame) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        double gapSec;
        float frameSec;
    } cases[] = {{1.0 / 60, 1.0f / 60},
                 {0.05, 0.05f},
                 {0.2, FrameClock::kMaxFrameSec},
                 {10.0, FrameClock::kNominalSec},
                 {3600.0, FrameClock::kNominalSec},
                 {-1.0, 0.0f},
                 {double(nan), 0.0f}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(FrameClock::FrameTime(c.gapSec), c.frameSec) << c.gapSec;
}

}  // namespace
}  // namespace orbit::testing
