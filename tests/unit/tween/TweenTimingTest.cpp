// When tweens start, advance and finish, frame by frame.

#include "TweenFixture.h"
#include "TweenTestComponents.h"

using namespace orbit;
using tweentest::TweenTestUpdater;

namespace {

class TweenTimingTest : public tweentest::TweenFixture {};

TEST_F(TweenTimingTest, FinishesOnTheFirstFrameWhoseElapsedTimeReachesTheDuration) {
    struct Case {
        int fps;
        float duration;
        // fps times duration: 60 x 0.5 gives 30, 50 x 8 gives 400. The long case gives rounding
        // errors of a small step time to add up over.
        int frame;
    };
    // 1/50 and 1/120 round below their true value as floats; the tween must still not run over.
    const Case cases[] = {{60, 0.5f, 30},   {50, 0.5f, 25},  {30, 1.0f, 30},
                          {120, 0.25f, 30}, {60, 2.0f, 120}, {50, 8.0f, 400}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fps << " fps, " << c.duration << " s");
        // The reset starts Time::frameCount over for each case, so completedOn can be compared
        // with the case's own frame number.
        Engine::Get().Reset();
        Transform* t = Make("Mover");
        int completedOn = -1;
        Tweens::MoveX(t, 10.0f, c.duration).SetEase(Ease::Linear).OnComplete([&] {
            completedOn = Time::frameCount;
        });
        // Stops one frame short. At 60 fps and 0.5 s that is 29 frames, or about 0.483 s, where a
        // linear move to 10 has reached about 9.67.
        Frames(c.frame - 1, 1.0f / float(c.fps));
        EXPECT_EQ(completedOn, -1);
        EXPECT_LT(t->position().x, 10.0f);
        Frames(1, 1.0f / float(c.fps));
        EXPECT_EQ(completedOn, c.frame);
        EXPECT_EQ(t->position().x, 10.0f);
    }
}

TEST_F(TweenTimingTest, ProgressFollowsTheEaseWithOutQuadAsTheDefault) {
    EXPECT_EQ(Tweens::defaultEase, Ease::OutQuad);
    Transform* linear = Make("Linear");
    Transform* eased = Make("Default");
    Tweens::MoveX(linear, 1.0f, 1.0f).SetEase(Ease::Linear);
    Tweens::MoveX(eased, 1.0f, 1.0f);
    // Without a step time Frames runs at 1/60 s, so 30 frames are half of these one-second tweens.
    Frames(30);
    EXPECT_NEAR(linear->position().x, 0.5f, 1e-5f);
    // OutQuad at half time is 1 - (1 - 0.5)^2 = 0.75; the InQuad made below gives 0.5^2 = 0.25 at
    // the same point.
    EXPECT_NEAR(eased->position().x, 0.75f, 1e-5f);

    // The default is read when a tween is made.
    Tweens::defaultEase = Ease::InQuad;
    Transform* later = Make("Later");
    Tweens::MoveX(later, 1.0f, 1.0f);
    Frames(30);
    EXPECT_NEAR(later->position().x, 0.25f, 1e-5f);
}

TEST_F(TweenTimingTest, ATweenMadeInUpdateCountsFromTheNextFrame) {
    // Made in frame 1's Update, after frame 1's time had passed: 30 frames later it is done.
    Transform* t = Make("Mover");
    auto* updater = t->gameObject()->AddComponent<TweenTestUpdater>();
    int completedOn = -1;
    updater->next = [&] {
        Tweens::MoveX(t, 1.0f, 0.5f).OnComplete([&] { completedOn = Time::frameCount; });
    };
    // Frame 1 makes the tween but adds no time to it. Frames 2 to 30 add 29 steps, and frame 31
    // adds the thirtieth, which completes the 0.5 s.
    Frames(30);
    EXPECT_EQ(completedOn, -1);
    Frames(1);
    EXPECT_EQ(completedOn, 31);
}

TEST_F(TweenTimingTest, ZeroDurationCompletesInTheStepOfTheFrameThatMadeIt) {
    Transform* t = Make("Mover");
    auto* updater = t->gameObject()->AddComponent<TweenTestUpdater>();
    int completedOn = -1;
    float xSeenInLateFrame = -1;
    updater->next = [&] {
        Tweens::MoveX(t, 3.0f, 0.0f).OnComplete([&] {
            completedOn = Time::frameCount;
            // Read inside the callback, so the end value must already be written when OnComplete
            // runs.
            xSeenInLateFrame = t->position().x;
        });
    };
    Frames(1);
    EXPECT_EQ(completedOn, 1);
    EXPECT_EQ(xSeenInLateFrame, 3.0f);

    // Made between frames, it completes in the next frame.
    int done = 0;
    Tweens::MoveY(t, 2.0f, 0.0f).OnComplete([&] { ++done; });
    // Even a tween of no length writes nothing when it is made; the value changes in the next
    // frame's step.
    EXPECT_EQ(t->position().y, 0.0f);
    Frames(1);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(t->position().y, 2.0f);
}

TEST_F(TweenTimingTest, DelayShiftsTheWholeTween) {
    Transform* t = Make("Mover");
    int completedOn = -1;
    Tween tween = Tweens::MoveX(t, 1.0f, 0.5f).SetDelay(0.2f).SetEase(Ease::Linear).OnComplete([&] {
        completedOn = Time::frameCount;
    });
    // Eleven frames are about 0.183 s, just under the delay of 0.2 s. A waiting tween is active
    // but not playing.
    Frames(11);
    EXPECT_FALSE(tween.isPlaying());
    EXPECT_TRUE(tween.isActive());
    EXPECT_EQ(t->position().x, 0.0f);
    Frames(1 + 15);  // 0.2 s of delay, then half of the tween
    EXPECT_TRUE(tween.isPlaying());
    EXPECT_NEAR(t->position().x, 0.5f, 1e-5f);
    Frames(14);
    EXPECT_EQ(completedOn, -1);
    Frames(1);
    // 12 frames of delay and 30 of tween make 42.
    EXPECT_EQ(completedOn, 42);
    EXPECT_EQ(t->position().x, 1.0f);
}

TEST_F(TweenTimingTest, StartAndRelativeEndAreTakenWhenTheDelayEnds) {
    Transform* t = Make("Mover", {1, 0, 0});
    Tweens::MoveX(t, 5.0f, 0.5f).SetRelative().SetDelay(0.2f);
    Tweens::Scale(t, 0.5f, 0.5f).SetRelative().SetDelay(0.2f);
    // Half of the 12 delay frames. The other 6 and the tween's 30 are the 36 run below.
    Frames(6);
    // Moved by someone else during the delay: the tween starts from here.
    t->SetPosition({10, 0, 0});
    t->SetLocalScale({2, 2, 2});
    Frames(36);
    // 10 + 5, from the place at the end of the delay; a start taken when the tween was made would
    // give 6. The scale likewise ends at 2 + 0.5.
    EXPECT_EQ(t->position().x, 15.0f);
    EXPECT_EQ(t->localScale(), Vector3(2.5f));
}

TEST_F(TweenTimingTest, TimeScaleZeroFreezesTweensUnlessTheyIgnoreIt) {
    Transform* frozen = Make("Frozen");
    Transform* realtime = Make("Realtime");
    Tweens::MoveX(frozen, 1.0f, 0.5f).SetEase(Ease::Linear);
    int realtimeDone = 0;
    Tweens::MoveX(realtime, 1.0f, 0.5f).SetIgnoreTimeScale().OnComplete([&] { ++realtimeDone; });
    Frames(15);
    Time::timeScale = 0;
    // Far more than the 15 frames the real-time tween still needs, so it finishes during the
    // freeze, and its count must stay at 1 in the frames after that.
    Frames(120);
    EXPECT_NEAR(frozen->position().x, 0.5f, 1e-5f);
    EXPECT_EQ(realtimeDone, 1);
    Time::timeScale = 1;
    Frames(15);
    // The 15 frames before the freeze and the 15 after it make up the full 0.5 s, so the frozen
    // tween has neither lost nor gained time.
    EXPECT_EQ(frozen->position().x, 1.0f);
}

TEST_F(TweenTimingTest, HalfTimeScaleTakesTwiceAsLong) {
    Transform* t = Make("Mover");
    int completedOn = -1;
    Time::timeScale = 0.5f;
    Tweens::MoveX(t, 1.0f, 0.5f).OnComplete([&] { completedOn = Time::frameCount; });
    // Each frame adds 1/120 s of scaled time, so 0.5 s takes 60 frames instead of 30.
    Frames(60);
    EXPECT_EQ(completedOn, 60);
}

}  // namespace
