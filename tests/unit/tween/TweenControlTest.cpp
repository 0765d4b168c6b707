// Loops, ids, complete and kill, handles, and changes made from inside callbacks.

#include "TweenFixture.h"

using namespace orbit;

namespace {

class TweenControlTest : public tweentest::TweenFixture {};

TEST_F(TweenControlTest, CompleteLandsOnTheEndAndRunsTheCompletionKillDoesNeither) {
    Transform* a = Make("A");
    Transform* b = Make("B");
    int aDone = 0, bDone = 0;
    Tween ta = Tweens::MoveX(a, 4.0f, 1.0f).OnComplete([&] { ++aDone; });
    Tween tb = Tweens::MoveX(b, 4.0f, 1.0f).OnComplete([&] { ++bDone; });
    Frames(20);
    // Remembered before the kill, so that a jump to the end or any later movement would show.
    const float bWhere = b->position().x;
    ta.Complete();
    tb.Kill();
    EXPECT_EQ(a->position().x, 4.0f);
    EXPECT_EQ(aDone, 1);
    EXPECT_EQ(b->position().x, bWhere);
    EXPECT_EQ(bDone, 0);
    EXPECT_FALSE(ta.isActive());
    EXPECT_FALSE(tb.isActive());
    // Runs well past the frame in which both tweens would have ended by themselves. A second
    // completion of a, or a late one of b, would be counted here.
    Frames(60);
    EXPECT_EQ(aDone, 1);
    EXPECT_EQ(bDone, 0);
    EXPECT_EQ(b->position().x, bWhere);
    EXPECT_EQ(Tweens::activeCount(), 0u);
}

TEST_F(TweenControlTest, CompletingATweenStillInItsDelayStartsItFirst) {
    Transform* t = Make("Mover", {1, 0, 0});
    // A relative end is known once the start has been read: 1 + 2 = 3. Only 5 of the 60 frames of
    // delay pass before Complete, so the tween has to be started on the way or it would have no
    // start to add to.
    Tweens::MoveX(t, 2.0f, 0.5f).SetRelative().SetDelay(1.0f);
    Frames(5);
    EXPECT_EQ(Tweens::Complete(t), 1);
    EXPECT_EQ(t->position().x, 3.0f);
}

TEST_F(TweenControlTest, LoopsRestartYoyoAndIncrement) {
    struct Case {
        LoopType type;
        int frame;
        float x;
    };
    // 0 -> 1 over 0.5 s (30 frames), linear, endless.
    const Case cases[] = {
        {LoopType::Restart, 15, 0.5f},     {LoopType::Restart, 45, 0.5f},
        {LoopType::Restart, 50, 2.0f / 3}, {LoopType::Yoyo, 15, 0.5f},
        {LoopType::Yoyo, 40, 2.0f / 3},    {LoopType::Yoyo, 75, 0.5f},
        {LoopType::Incremental, 45, 1.5f}, {LoopType::Incremental, 100, 10.0f / 3},
    };
    // Worked from 30 frames a loop. Restart at 50 is 20 frames into its second loop, 20/30. Yoyo
    // at 40 is 10 frames into its way back, 1 - 10/30. Incremental at 100 has three whole loops
    // behind it and 10 frames of the fourth, 3 + 10/30.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.type) << " at frame " << c.frame);
        Engine::Get().Reset();
        Transform* t = Make("Looper");
        Tween tween = Tweens::MoveX(t, 1.0f, 0.5f).SetEase(Ease::Linear).SetLoops(-1, c.type);
        Frames(c.frame);
        EXPECT_NEAR(t->position().x, c.x, 1e-4f);
        EXPECT_TRUE(tween.isActive());
    }
}

TEST_F(TweenControlTest, YoyoWithTwoLoopsReturnsToItsStartAndCompleteLandsThere) {
    Transform* t = Make("Punched");
    t->SetLocalScale(Vector3(1.0f));
    int done = 0;
    Tweens::Scale(t, 0.1f, 0.1f).SetRelative().SetLoops(2, LoopType::Yoyo).OnComplete([&] {
        ++done;
    });
    // Each loop takes 6 frames, so this stops right at the turning point, at 1 + 0.1. Six more
    // bring the scale back and run the completion once, for both loops together.
    Frames(6);
    EXPECT_NEAR(t->localScale().x, 1.1f, 1e-5f);
    Frames(6);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(t->localScale(), Vector3(1.0f));

    // Punch after punch, each completing the last first, as the game does on every hit: the
    // pulses never stack, however fast they come.
    for (int hit = 0; hit < 10; ++hit) {
        // Completing a two-loop yoyo lands on its start, 1.0. Without this the next relative punch
        // would begin from a scale that is already swollen and end there too.
        Tweens::Complete(t);
        Tweens::Scale(t, 0.1f, 0.1f).SetRelative().SetLoops(2, LoopType::Yoyo);
        Frames(2);
        EXPECT_GT(t->localScale().x, 1.0f);
    }
    Tweens::Complete(t);
    EXPECT_EQ(t->localScale(), Vector3(1.0f));
}

TEST_F(TweenControlTest, FiniteLoopsLandOnTheLastLoopsEnd) {
    struct Case {
        int loops;
        LoopType type;
        float end;
    };
    const Case cases[] = {{3, LoopType::Restart, 1.0f},
                          {3, LoopType::Yoyo, 1.0f},
                          {4, LoopType::Yoyo, 0.0f},
                          {3, LoopType::Incremental, 3.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.loops << " loops of " << int(c.type));
        Engine::Get().Reset();
        Transform* played = Make("Played");
        Transform* completed = Make("Completed");
        int done = 0;
        Tweens::MoveX(played, 1.0f, 0.5f).SetLoops(c.loops, c.type).OnComplete([&] { ++done; });
        Tweens::MoveX(completed, 1.0f, 0.5f).SetLoops(c.loops, c.type);
        Frames(5);
        // Completes in the first loop of a finite run, and must still land where all the loops
        // together end, not on the end of the loop under way.
        Tweens::Complete(completed);
        EXPECT_EQ(completed->position().x, c.end);
        // Together with the 5 frames above this makes 30 * loops - 1, one short of the end. For 3
        // loops that is 5 + 84 = 89, and the completion comes in frame 90.
        Frames(30 * c.loops - 6);
        EXPECT_EQ(done, 0);
        Frames(1);
        EXPECT_EQ(done, 1);
        EXPECT_EQ(played->position().x, c.end);
    }
}

TEST_F(TweenControlTest, CompletingAnEndlessLoopLandsOnTheEndOfTheLoopUnderWay) {
    Transform* t = Make("Looper");
    int done = 0;
    Tweens::MoveX(t, 1.0f, 0.5f).SetLoops(-1, LoopType::Incremental).OnComplete([&] { ++done; });
    // Frame 45 is halfway through the second loop, which goes from 1 to 2, so completing lands on
    // 2. An endless tween has no last loop to land on.
    Frames(45);
    EXPECT_EQ(Tweens::Complete(t), 1);
    EXPECT_EQ(t->position().x, 2.0f);
    EXPECT_EQ(done, 1);
}

TEST_F(TweenControlTest, IdsAndTagsPickTheirTweens) {
    Transform* t = Make("Target");
    Transform* other = Make("Other");
    int done = 0;
    Tweens::MoveX(t, 1.0f, 1.0f).SetId(1);
    Tweens::MoveY(t, 1.0f, 1.0f).SetId(2);
    Tweens::MoveX(other, 1.0f, 1.0f).SetId("S1").OnComplete([&] { ++done; });
    // Begins with the other id "S1" on purpose. Completing "S1" below must leave this one running,
    // since ids match whole and not by prefix.
    Tweens::MoveY(other, 1.0f, 1.0f).SetId("S12");
    // Set from a std::string and looked up below by a literal as well: the text decides, not the
    // type that carried it.
    Tweens::MoveZ(other, 1.0f, 1.0f).SetId(std::string("ShipShake"));
    Frames(10);

    EXPECT_TRUE(Tweens::IsTweening(1));
    EXPECT_FALSE(Tweens::IsTweening(3));
    EXPECT_TRUE(Tweens::IsTweening("ShipShake"));
    EXPECT_FALSE(Tweens::IsTweening("Ship"));
    // An int id and a string id that reads the same are different ids.
    EXPECT_FALSE(Tweens::IsTweening("1"));

    EXPECT_EQ(Tweens::Kill(1), 1);
    EXPECT_FALSE(Tweens::IsTweening(1));
    EXPECT_TRUE(Tweens::IsTweening(2));

    EXPECT_EQ(Tweens::Complete("S1"), 1);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(other->position().x, 1.0f);
    EXPECT_TRUE(Tweens::IsTweening("S12"));
    EXPECT_LT(other->position().y, 1.0f);

    // The second argument completes the tween before it is dropped, so z lands on its end. The
    // plain Kill of id 1 above had no such effect to ask for.
    EXPECT_EQ(Tweens::Kill(std::string("ShipShake"), true), 1);
    EXPECT_EQ(other->position().z, 1.0f);
    EXPECT_EQ(Tweens::Kill("nothing"), 0);
}

TEST_F(TweenControlTest, ByTargetReachesEveryTweenOfThatTargetOnly) {
    Transform* t = Make("Target");
    Transform* other = Make("Other");
    int done = 0;
    Tweens::MoveX(t, 1.0f, 1.0f).OnComplete([&] { ++done; });
    Tweens::Scale(t, 2.0f, 1.0f).OnComplete([&] { ++done; });
    Tweens::MoveX(other, 1.0f, 1.0f);
    Frames(10);
    EXPECT_TRUE(Tweens::IsTweening(t));
    // Returns the number of tweens it ended. With completion asked for, both land on their ends
    // and both callbacks run.
    EXPECT_EQ(Tweens::Kill(t, true), 2);
    EXPECT_EQ(done, 2);
    EXPECT_EQ(t->localScale(), Vector3(2.0f));
    EXPECT_FALSE(Tweens::IsTweening(t));
    EXPECT_TRUE(Tweens::IsTweening(other));
    EXPECT_EQ(Tweens::Kill(nullptr), 0);
}

TEST_F(TweenControlTest, AFinishedTweensHandleIsInertEvenWhenItsRecordIsReused) {
    Transform* t = Make("Target");
    Tween old = Tweens::MoveX(t, 1.0f, 0.1f);
    // The 0.1 s tween ends in these 6 frames, so its record is free for the next tween while the
    // old handle is still held.
    Frames(6);
    EXPECT_FALSE(old.isActive());
    Tween fresh = Tweens::MoveY(t, 1.0f, 0.5f);
    old.Kill();
    old.Complete();
    // If these settings reached the new tween, the delay of 5 s would hold y at 0 and the check
    // after 30 frames would fail.
    old.SetDelay(5.0f).SetLoops(-1);
    EXPECT_TRUE(fresh.isActive());
    EXPECT_EQ(t->position().y, 0.0f);
    Frames(30);
    EXPECT_EQ(t->position().y, 1.0f);
    EXPECT_FALSE(Tween().isActive());
}

TEST_F(TweenControlTest, CallbacksMayMakeKillAndCompleteTweensWhileTheStepRuns) {
    Transform* t = Make("Target");
    Transform* other = Make("Other");
    // A chain: each completion starts the next leg, which then takes its full time.
    int legDoneOn[2] = {-1, -1};
    // The second leg is made inside the step of frame 30 and counts from frame 31, so it ends in
    // frame 60. Counting the frame it was made in would end it one frame early.
    Tweens::MoveX(t, 1.0f, 0.5f).OnComplete([&] {
        legDoneOn[0] = Time::frameCount;
        Tweens::MoveX(t, 2.0f, 0.5f).OnComplete([&] { legDoneOn[1] = Time::frameCount; });
    });
    // An update that kills itself and another tween.
    int updates = 0;
    Tween victim = Tweens::MoveY(other, 1.0f, 1.0f);
    // Declared before it is assigned because the callback captures it by reference and reads the
    // finished handle only when it runs.
    Tween self;
    self = Tweens::MoveZ(other, 1.0f, 1.0f).OnUpdate([&] {
        // On the third update the tween ends itself while its own callback is still running, along
        // with a second tween of the same target. The count staying at 3 shows that no further
        // update follows.
        if (++updates == 3) {
            self.Kill();
            victim.Kill();
        }
    });
    Frames(60);
    EXPECT_EQ(updates, 3);
    EXPECT_FALSE(victim.isActive());
    EXPECT_EQ(legDoneOn[0], 30);
    EXPECT_EQ(legDoneOn[1], 60);
    EXPECT_EQ(t->position().x, 2.0f);
}

TEST_F(TweenControlTest, ACompletionThatStartsATweenOnTheSameTargetIsNotCompletedWithIt) {
    Transform* t = Make("Target");
    Tween pulse;
    // The new tween joins the same target while Complete is at work on it. It must be neither
    // counted nor carried to its end, so x is still 0 below.
    Tweens::Scale(t, 2.0f, 1.0f).OnComplete([&] { pulse = Tweens::MoveX(t, 5.0f, 1.0f); });
    EXPECT_EQ(Tweens::Complete(t), 1);
    EXPECT_TRUE(pulse.isActive());
    EXPECT_EQ(t->position().x, 0.0f);
}

TEST_F(TweenControlTest, ATweenOfADestroyedObjectIsDroppedQuietly) {
    Transform* t = Make("Doomed");
    Transform* child = Make("Child");
    // Parented so that destroying the parent takes the child with it, and the child's shake must
    // be dropped as well.
    child->SetParent(t);
    int calls = 0;
    Tweens::MoveX(t, 1.0f, 1.0f).OnComplete([&] { ++calls; }).OnUpdate([&] { ++calls; });
    Tweens::ShakePosition(child, 1.0f);
    Frames(10);
    Destroy(t->gameObject());
    Frames(1);  // the object goes at the end of this frame
    // Read after the frame in which the object goes, since updates may still be counted up to
    // then.
    const int before = calls;
    Frames(100);
    EXPECT_EQ(calls, before);
    EXPECT_EQ(Tweens::activeCount(), 0u);
    EXPECT_TRUE(Log::Captured().empty());
}

TEST_F(TweenControlTest, SceneUnloadEndsTweensOfTheOldSceneAndOfNoObject) {
    Transform* kept = Make("Kept");
    DontDestroyOnLoad(kept->gameObject());
    float value = 0;
    Tweens::MoveX(kept, 1.0f, 1.0f);
    // This tween works through a getter and a setter and has no object to live with, so it ends
    // with the scene. The one on the kept object goes on, which leaves one of the two.
    Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f);
    Engine::Get().RegisterScene(0, [] {});
    Engine::Get().LoadSceneNow(0);
    EXPECT_EQ(Tweens::activeCount(), 1u);
    EXPECT_TRUE(Tweens::IsTweening(kept));
}

TEST_F(TweenControlTest, MisuseIsReportedAndMakesNoTween) {
    Tween t = Tweens::Move(nullptr, {1, 1, 1}, 1.0f);
    EXPECT_FALSE(t.isActive());
    EXPECT_TRUE(Log::Contains("Tweens::Move: no target given"));

    // A transform tween cannot be pointed at some other object.
    Transform* mover = Make("Mover");
    auto* other = GameObject::Create("Other");
    // The call is refused with a log line, but the tween itself lives on and still brings the
    // mover to 1 in its 6 frames.
    Tweens::MoveX(mover, 1.0f, 0.1f).SetTarget(other);
    EXPECT_TRUE(Log::Contains("keeps its transform as its target"));
    Frames(6);
    EXPECT_EQ(mover->position().x, 1.0f);
}

}  // namespace
