// Delayed calls of a component's own method.

#include "TweenFixture.h"
#include "TweenTestComponents.h"
#include "platform/tween/DelayedCalls.h"

using namespace orbit;
using tweentest::TweenTestUpdater;

namespace {

class DelayedCallTest : public tweentest::TweenFixture {
protected:
    TweenTestUpdater* MakeComponent() {
        return GameObject::Create("Caller")->AddComponent<TweenTestUpdater>();
    }
};

TEST_F(DelayedCallTest, CallsTheMethodOnceWhenTheDelayHasPassed) {
    TweenTestUpdater* c = MakeComponent();
    // At the fixture's 1/60 s step, 0.5 s is 30 frames: 29 leave the call pending, and the next
    // one makes it.
    Invoke(c, &TweenTestUpdater::Count, 0.5f);
    Frames(29);
    EXPECT_EQ(c->calls, 0);
    Frames(1);
    EXPECT_EQ(c->calls, 1);
    Frames(60);
    EXPECT_EQ(c->calls, 1);
}

TEST_F(DelayedCallTest, DiesWithItsComponent) {
    TweenTestUpdater* c = MakeComponent();
    TweenTestUpdater* other = MakeComponent();
    int doomedCalls = 0;
    DelayedCalls::Invoke(
        c, [&] { ++doomedCalls; }, 0.5f);
    // The same delay on a second component shows that destroying c drops c's call and leaves its
    // neighbour's alone.
    Invoke(other, &TweenTestUpdater::Count, 0.5f);
    Frames(10);
    Destroy(c);
    Frames(60);
    EXPECT_EQ(doomedCalls, 0);
    EXPECT_EQ(other->calls, 1);
    EXPECT_EQ(Tweens::activeCount(), 0u);
}

TEST_F(DelayedCallTest, AComponentOnItsWayOutIsNotCalled) {
    TweenTestUpdater* c = MakeComponent();
    int calls = 0;
    DelayedCalls::Invoke(
        c, [&] { ++calls; }, 0.5f);
    // Stops one frame short, so that the destruction and the due time meet in frame 30.
    Frames(29);
    // Destroyed in the Update of the frame the call falls due; it is gone at the frame's end.
    c->next = [c] { Destroy(c); };
    Frames(1);
    EXPECT_EQ(calls, 0);
}

TEST_F(DelayedCallTest, FreezesAtTimeScaleZero) {
    TweenTestUpdater* c = MakeComponent();
    Invoke(c, &TweenTestUpdater::Count, 0.5f);
    // All 30 frames of the delay are still to run here. The 300 frozen frames use up none of them,
    // so the thawed clock needs the full 30.
    Time::timeScale = 0;
    Frames(300);
    EXPECT_EQ(c->calls, 0);
    Time::timeScale = 1;
    Frames(30);
    EXPECT_EQ(c->calls, 1);
}

TEST_F(DelayedCallTest, CancelInvokeDropsPendingCallsButTweenControlDoesNot) {
    TweenTestUpdater* c = MakeComponent();
    Invoke(c, &TweenTestUpdater::Count, 0.5f);
    Invoke(c, &TweenTestUpdater::Count, 1.0f);
    // A delayed call is not a tween of its component.
    EXPECT_FALSE(Tweens::IsTweening(c));
    // Had this matched the pending calls, they would be gone and the count of 1 expected after 30
    // frames would fail.
    EXPECT_EQ(Tweens::Kill(c, true), 0);
    EXPECT_EQ(Tweens::KillAll(), 0);
    Frames(30);
    EXPECT_EQ(c->calls, 1);
    // The 0.5 s call was made in frame 30, which leaves just the 1.0 s call to cancel.
    EXPECT_EQ(CancelInvoke(c), 1);
    Frames(60);
    EXPECT_EQ(c->calls, 1);
}

TEST_F(DelayedCallTest, NullComponentIsAnError) {
    Invoke(static_cast<TweenTestUpdater*>(nullptr), &TweenTestUpdater::Count, 1.0f);
    EXPECT_TRUE(Log::Contains("Invoke: no component given"));
}

}  // namespace
