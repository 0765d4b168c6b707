// Timed routines: coroutines of a component that wait seconds of scaled time.

#include <stdexcept>

#include "TweenFixture.h"
#include "TweenTestComponents.h"
#include "platform/tween/Routine.h"
#include "platform/tween/RoutineSystem.h"
#include "platform/tween/WaitForSeconds.h"

using namespace orbit;
using tweentest::TweenTestUpdater;

namespace {

// Records the frame of each step in `frames`.
Routine Ticks(std::vector<int>* frames, int count, float interval) {
    // Recorded before any wait, so the list shows when the body itself began. A run to the end
    // leaves count + 1 entries.
    frames->push_back(Time::frameCount);
    for (int i = 0; i < count; ++i) {
        co_await WaitForSeconds{interval};
        frames->push_back(Time::frameCount);
    }
}

Routine Throws(int* reached) {
    // Waiting first makes the exception come out of a later resume, inside a frame, and not out of
    // the StartRoutine call.
    co_await WaitForSeconds{0.1f};
    ++*reached;
    throw std::runtime_error("gem list is broken");
}

class RoutineTest : public tweentest::TweenFixture {
protected:
    TweenTestUpdater* MakeComponent() {
        return GameObject::Create("Owner")->AddComponent<TweenTestUpdater>();
    }
};

TEST_F(RoutineTest, RunsAtOnceUpToItsFirstWaitThenResumesWhenEachWaitHasPassed) {
    TweenTestUpdater* owner = MakeComponent();
    std::vector<int> frames;
    StartRoutine(owner, Ticks(&frames, 3, 0.25f));
    // No frame has run yet, so the entry proves that StartRoutine itself ran the body up to its
    // first wait.
    EXPECT_EQ(frames, std::vector<int>{0});
    Frames(60);
    // The first wait began between frames; later ones began in the step and count from the
    // next frame, so every wait lasts exactly 15 frames.
    EXPECT_EQ(frames, (std::vector<int>{0, 15, 30, 45}));
    EXPECT_EQ(RoutineSystem::Get().count(), 0u);
}

TEST_F(RoutineTest, ARoutineStartedInUpdateWaitsFromTheNextFrame) {
    TweenTestUpdater* owner = MakeComponent();
    std::vector<int> frames;
    // The callback runs in the Update of frame 1, which gives the first entry. The 30 frames of
    // the wait then count from frame 2 and end in frame 31.
    owner->next = [&] { StartRoutine(owner, Ticks(&frames, 1, 0.5f)); };
    Frames(31);
    EXPECT_EQ(frames, (std::vector<int>{1, 31}));
}

TEST_F(RoutineTest, DiesWithItsComponentAndCanBeStopped) {
    TweenTestUpdater* doomed = MakeComponent();
    TweenTestUpdater* stopped = MakeComponent();
    TweenTestUpdater* kept = MakeComponent();
    std::vector<int> a, b, c;
    StartRoutine(doomed, Ticks(&a, 5, 0.1f));
    StartRoutine(stopped, Ticks(&b, 5, 0.1f));
    StartRoutine(kept, Ticks(&c, 2, 0.1f));
    // Each wait of 0.1 s is 6 frames. After 7 frames every routine has resumed once and is
    // suspended until frame 12, so both ways of ending it strike in mid-wait.
    Frames(7);
    Destroy(doomed->gameObject());
    EXPECT_EQ(StopRoutines(stopped), 1);
    Frames(60);
    EXPECT_EQ(a, (std::vector<int>{0, 6}));
    EXPECT_EQ(b, (std::vector<int>{0, 6}));
    EXPECT_EQ(c, (std::vector<int>{0, 6, 12}));
    EXPECT_EQ(RoutineSystem::Get().count(), 0u);
}

TEST_F(RoutineTest, FreezesAtTimeScaleZero) {
    TweenTestUpdater* owner = MakeComponent();
    std::vector<int> frames;
    StartRoutine(owner, Ticks(&frames, 1, 0.5f));
    // Half of the 30-frame wait is used up before the freeze. Frames keep being counted while time
    // stands still, so the resume comes in frame 15 + 300 + 15 = 330.
    Frames(15);
    Time::timeScale = 0;
    Frames(300);
    EXPECT_EQ(frames.size(), 1u);
    Time::timeScale = 1;
    Frames(15);
    EXPECT_EQ(frames, (std::vector<int>{0, 330}));
}

TEST_F(RoutineTest, AnExceptionEndsTheRoutineWithALogLine) {
    TweenTestUpdater* owner = MakeComponent();
    int reached = 0;
    StartRoutine(owner, Throws(&reached));
    Frames(10);
    EXPECT_EQ(reached, 1);
    EXPECT_TRUE(Log::Contains("Routine ended by an exception: gem list is broken"));
    EXPECT_EQ(RoutineSystem::Get().count(), 0u);
}

TEST_F(RoutineTest, WithoutAnOwnerNothingRuns) {
    std::vector<int> frames;
    // Ticks records a frame before its first wait, so an empty list means that not even that part
    // of the body ran.
    StartRoutine(nullptr, Ticks(&frames, 1, 0.1f));
    EXPECT_TRUE(frames.empty());
    EXPECT_TRUE(Log::Contains("StartRoutine: no component given"));
}

TEST_F(RoutineTest, ARoutineMayStopItselfAndStartOthers) {
    TweenTestUpdater* owner = MakeComponent();
    std::vector<int> started;
    int after = 0;
    // Everything comes in as a parameter because a coroutine keeps copies of its parameters in its
    // own frame. Captures would stay in the lambda object, which would then have to outlive each
    // resume.
    auto selfStopping = [](TweenTestUpdater* o, std::vector<int>* out, int* afterStop) -> Routine {
        co_await WaitForSeconds{0.1f};
        StartRoutine(o, Ticks(out, 1, 0.1f));
        StopRoutines(o);  // stops the routine just started too: it is suspended
        ++*afterStop;     // runs on to its next wait, and never resumes after it
        co_await WaitForSeconds{0.1f};
        ++*afterStop;
    };
    StartRoutine(owner, selfStopping(owner, &started, &after));
    Frames(60);
    EXPECT_EQ(after, 1);
    // The one entry is the one Ticks makes as it starts; the entry after its wait is missing
    // because it was stopped.
    EXPECT_EQ(started.size(), 1u);
    EXPECT_EQ(RoutineSystem::Get().count(), 0u);
}

}  // namespace
