/*
 * Checks the order in which components get their steps, and when objects wake, start and die.
 * Recorders write each step into one journal that the fixture owns, and a test clears it after the
 * set-up so that the next frames stand alone in it. Frame times are picked for the fixed step of
 * 0.02 s: 0.02 gives one fixed step and 0.001 gives none. The last test does the same for engine
 * systems, counting hooks instead of keeping a journal.
 */
#include "EngineFixture.h"

namespace orbit::testing {
namespace {

// Creates one recorder from inside Update, on its first call, to show what happens to an object
// born in the middle of a frame.
struct Spawner : Component {
    ORBIT_COMPONENT(Spawner)
public:
    void Update() override {
        if (!spawned) {
            spawned = true;
            auto* r = GameObject::Create("spawned")->AddComponent<Recorder>();
            // Too late for Awake and OnEnable, which ran inside AddComponent and were noted under
            // the default label r.
            r->label = "s";
        }
    }
    bool spawned = false;
};

class LifecycleTest : public EngineTest {
protected:
    // The engine is reset before the journal is attached, so nothing left from earlier can write
    // to it. On the way out the journal is detached after the reset, while the vector is still
    // alive for any step the reset sets off.
    void SetUp() override {
        EngineTest::SetUp();
        Recorder::journal = &journal;
    }
    void TearDown() override {
        EngineTest::TearDown();
        Recorder::journal = nullptr;
    }
    // Awake and OnEnable are noted as r, since the label is set after AddComponent returns; later
    // steps carry the given label.
    Recorder* Make(const std::string& label, Transform* parent = nullptr) {
        auto* r = GameObject::Create(label, parent)->AddComponent<Recorder>();
        r->label = label;
        return r;
    }
    std::vector<std::string> journal;
};

TEST_F(LifecycleTest, AwakeAtOnceStartBeforeFirstFrameThenStepsInOrder) {
    GameObject* go = GameObject::Create("a");
    Recorder* r = go->AddComponent<Recorder>();
    // Awake ran inside AddComponent, before the label could be set.
    EXPECT_EQ(journal, (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
    r->label = "a";
    journal.clear();
    Frames(1, 0.02f);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"a:Start", "a:FixedUpdate", "a:Update", "a:LateUpdate"}));
}

TEST_F(LifecycleTest, SceneOrderIsDepthFirst) {
    Recorder* a = Make("a");
    Make("b");
    Make("a1", a->transform());
    // Uses up the Start calls, so the next frame shows just the repeating steps.
    Frames(1);
    journal.clear();
    Frames(1, 0.001f);  // no fixed step
    // Each step goes through the whole scene before the next begins. The child a1 was made after b
    // but comes before it, because the order follows the tree and not the time of creation.
    EXPECT_EQ(journal, (std::vector<std::string>{"a:Update", "a1:Update", "b:Update",
                                                 "a:LateUpdate", "a1:LateUpdate", "b:LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectsAndDisabledComponentsGetNoSteps) {
    Recorder* a = Make("a");
    Recorder* child = Make("child", a->transform());
    Frames(1);
    a->gameObject()->SetActive(false);
    // The child is told as well, although its own active flag did not change.
    EXPECT_EQ(journal.back(), "child:OnDisable");
    journal.clear();
    Frames(3);
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(child->gameObject()->activeInHierarchy());

    a->gameObject()->SetActive(true);
    child->SetEnabled(false);
    // Drops the OnEnable calls from the reactivation. The child's object is active again, but its
    // disabled component stays out of the frame.
    journal.clear();
    Frames(1, 0.001f);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:Update", "a:LateUpdate"}));
}

TEST_F(LifecycleTest, ComponentOnInactiveObjectWakesWhenActivated) {
    GameObject* go = GameObject::Create("late");
    go->SetActive(false);
    go->AddComponent<Recorder>();
    // Not even Awake runs on an inactive object; it is put off until the first activation.
    EXPECT_TRUE(journal.empty());
    go->SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
}

TEST_F(LifecycleTest, DestroyHappensAtEndOfFrameAndHandlesGoNull) {
    Recorder* a = Make("a");
    Recorder* child = Make("child", a->transform());
    Ref<Recorder> ra(a), rc(child);
    Ref<GameObject> go(a->gameObject());
    Frames(1);
    Destroy(a->gameObject());
    EXPECT_TRUE(ra);  // still there until the frame ends
    journal.clear();
    Frames(1, 0.001f);
    // All OnDisable calls in the tree come before the first OnDestroy, so a component can still
    // reach its children's components while being disabled. There is no Update in between: an
    // object marked before the frame gets none in it.
    EXPECT_EQ(journal, (std::vector<std::string>{"a:OnDisable", "child:OnDisable", "a:OnDestroy",
                                                 "child:OnDestroy"}));
    EXPECT_FALSE(ra);
    EXPECT_FALSE(rc);
    EXPECT_FALSE(go);
    EXPECT_EQ(ra.get(), nullptr);
}

TEST_F(LifecycleTest, SlotReuseDoesNotReviveOldHandles) {
    Recorder* a = Make("a");
    Ref<Recorder> old(a);
    Destroy(a->gameObject());
    Frames(1);
    // Ten new recorders give the engine ample chance to reuse the freed place; the old handle must
    // stay null even then.
    for (int i = 0; i < 10; ++i)
        Make("n" + std::to_string(i));
    EXPECT_FALSE(old);
}

TEST_F(LifecycleTest, DestroyAfterDelayUsesScaledTime) {
    Recorder* a = Make("a");
    Ref<Recorder> ref(a);
    Destroy(a->gameObject(), 0.5f);
    // 29 frames of 1/60 s make about 0.483 s, just short of the delay. The 100 frames at time
    // scale 0 add nothing, and one more frame reaches 0.5 s.
    Frames(29);
    EXPECT_TRUE(ref);
    Time::timeScale = 0;
    Frames(100);
    EXPECT_TRUE(ref);
    Time::timeScale = 1;
    Frames(1);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, ObjectsCreatedDuringUpdateStartNextFrame) {
    GameObject::Create("spawner")->AddComponent<Spawner>();
    Frames(1, 0.001f);
    // Neither Start nor Update of the new object runs in the frame that created it.
    EXPECT_EQ(journal, (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
    journal.clear();
    Frames(1, 0.001f);
    EXPECT_EQ(journal, (std::vector<std::string>{"s:Start", "s:Update", "s:LateUpdate"}));
}

TEST_F(LifecycleTest, TimeScaleZeroStopsScaledTimeAndFixedSteps) {
    Recorder* a = Make("a");
    Frames(1);
    Time::timeScale = 0;
    journal.clear();
    const float before = Time::time;
    Frames(10);
    EXPECT_EQ(Time::time, before);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a:FixedUpdate"), 0);
    // Update goes on at time scale 0, so code in it must rely on the scaled delta time to stand
    // still.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a:Update"), 10);
    // The unscaled clock runs on: ten frames alone add about 0.167 s.
    EXPECT_GT(Time::unscaledTime, 0.15f);
    (void)a;
}

TEST_F(LifecycleTest, FixedStepsFollowAccumulatedScaledTime) {
    Recorder* a = Make("a");
    // A frame of no length gets Start out of the way without adding time towards the first fixed
    // step.
    Frames(1, 0.0f);
    journal.clear();
    Frames(60);  // one second at 60 fps: 50 steps of 0.02 s
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a:FixedUpdate"), 50);
    // At double speed the same 60 frames cover two seconds of scaled time, which gives 100 fixed
    // steps.
    Time::timeScale = 2;
    journal.clear();
    Frames(60);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a:FixedUpdate"), 100);
    (void)a;
}

}  // namespace
}  // namespace orbit::testing

namespace orbit::testing {
namespace {

struct CountingSystem : EngineSystem {
    int polls = 0, renders = 0;
    EngineSystem* installOnPoll = nullptr;
    void PollInput() override {
        ++polls;
        // The pointer is emptied before AddSystem runs, so the second system is installed once and
        // not on each poll.
        if (installOnPoll)
            Engine::Get().AddSystem(std::exchange(installOnPoll, nullptr), SystemSlot::Extra);
    }
    void Render() override { ++renders; }
};

// Adding to the list of systems while the engine walks through it must neither break the walk nor
// put the newcomer off until the next frame.
TEST_F(EngineTest, ASystemInstalledDuringAHookJoinsTheRestOfTheFrame) {
    CountingSystem first, late;
    first.installOnPoll = &late;
    Engine::Get().AddSystem(&first, SystemSlot::Extra);
    Frames(2);
    EXPECT_EQ(first.polls, 2);
    EXPECT_EQ(late.renders, 2);
    EXPECT_EQ(late.polls, 2);  // it was last in the list, so it polled in the frame it joined
    // Both systems live on this test's stack, so they leave the engine before the function returns
    // and before TearDown resets it.
    Engine::Get().RemoveSystem(&first);
    Engine::Get().RemoveSystem(&late);
}

}  // namespace
}  // namespace orbit::testing
