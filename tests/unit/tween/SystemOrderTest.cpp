// The engine's systems run in their written order within a frame, whichever was touched first:
// a seed and its inputs must give the same run every time.

#include <string>
#include <vector>

#include "CaseName.h"

#include "TweenFixture.h"
#include "TweenTestComponents.h"
#include "platform/input/Input.h"
#include "platform/tween/DelayedCalls.h"
#include "platform/tween/Routine.h"
#include "platform/tween/RoutineSystem.h"
#include "platform/tween/TweenSystem.h"
#include "platform/tween/WaitForSeconds.h"

using namespace orbit;
using tweentest::TweenTestUpdater;

namespace {

Routine Note(std::vector<std::string>* journal, float after) {
    co_await WaitForSeconds{after};
    journal->push_back("routine");
}

struct Order {
    const char* name;
    bool routinesFirst;  // the routine system is (re)installed before the tween system
};
ORBIT_NAMED_CASE(Order)

class SystemOrderTest : public tweentest::TweenFixture,
                        public ::testing::WithParamInterface<Order> {};

TEST_P(SystemOrderTest, TheJournalIsTheSameWhicheverSystemWasTouchedFirst) {
    // Install the two in the order under test, as if the program had touched them that way.
    Engine& engine = Engine::Get();
    engine.RemoveSystem(&TweenSystem::Get());
    engine.RemoveSystem(&RoutineSystem::Get());
    if (GetParam().routinesFirst) {
        engine.AddSystem(&RoutineSystem::Get(), SystemSlot::Routines);
        engine.AddSystem(&TweenSystem::Get(), SystemSlot::Tweens);
    } else {
        engine.AddSystem(&TweenSystem::Get(), SystemSlot::Tweens);
        engine.AddSystem(&RoutineSystem::Get(), SystemSlot::Routines);
    }

    std::vector<std::string> journal;
    const int hook = Input::AddPollHook([&] {
        if (Time::frameCount == 30)
            journal.push_back("input");
    });
    auto* owner = GameObject::Create("Owner")->AddComponent<TweenTestUpdater>();
    // Both fall due in frame 30: the routine is started first, the delayed call second.
    StartRoutine(owner, Note(&journal, 0.5f));
    DelayedCalls::Invoke(
        owner, [&] { journal.push_back("tween"); }, 0.5f);
    Frames(30);
    Input::RemovePollHook(hook);

    EXPECT_EQ(journal, (std::vector<std::string>{"input", "tween", "routine"}));
}

INSTANTIATE_TEST_SUITE_P(Installs, SystemOrderTest,
                         ::testing::Values(Order{"TweensTouchedFirst", false},
                                           Order{"RoutinesTouchedFirst", true}),
                         testcase::ByName());

}  // namespace
