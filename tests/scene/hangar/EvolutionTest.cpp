// The ship line: the evolve bar and button against the current ship's requirement, evolving
// (next requirement at once, model a tenth of a second later), the bound at the last model, the
// debug keys, the planet gem and the first-visit drag hint.

#include "framework/Keys.h"
#include "platform/input/Input.h"
#include "platform/store/Store.h"
#include "runner/PlayerController.h"
#include "scene/hangar/HangarFixture.h"

namespace hangartest {
namespace {

using namespace orbit;

// The index of the first active model, or -1 when none is shown.
int ShownShip(const IdleSceneController* hangar) {
    for (int i = 0; i < int(hangar->ShipList.size()); ++i) {
        if (hangar->ShipList[i]->activeSelf())
            return i;
    }
    return -1;
}

class EvolutionTest : public HangarFixture {
protected:
    // The slots and requirements must be in place before BuildScene, because the scene starts from
    // them. With the default list ship 0 needs 10 and ship 1 needs 12.
    void Build(const char* slotList, std::vector<int> reqs = {10, 12, 20, 30}) {
        Store::Current().SetString(Keys::GemsInSlot, slotList);
        evolveReqs = std::move(reqs);
        BuildScene();
    }
    float Bar() const { return hangar->EvolveBarSlider->fillAmount(); }
    bool Button() const { return hangar->EvolveBtn->activeSelf(); }
};

TEST_F(EvolutionTest, TheBarFillsTowardTheRequirementAndTheButtonShowsAtIt) {
    // The slots add up to 3 + 3 + 2 = 8, and 8 of the 10 required fills 0.8 of the bar.
    Build("3,3,0,0,2,0");
    EXPECT_FLOAT_EQ(Bar(), 0.8f);
    EXPECT_FALSE(Button());
    // The pool is emptied so that the added level 2 gem is the only one in it. Dragged to the free
    // slot 3, it brings the total to 8 + 2 = 10, exactly the requirement.
    Store::Current().SetString(Keys::GemsInPool, "");
    hangar->AddGemToPool(2, true);
    StepSeconds(1.5f);
    Drag(ScreenOf(PoolGems().at(0)->transform()), ScreenOf(slots[3]));
    EXPECT_EQ(hangar->TotalGemValueCount(), 10);
    EXPECT_FLOAT_EQ(Bar(), 1.0f);
    EXPECT_TRUE(Button());
}

TEST_F(EvolutionTest, EvolvingMeasuresTheNextRequirementAtOnceAndShowsTheModelLater) {
    Build("5,5,0,0,0,0");
    ASSERT_TRUE(Button());
    hangar->EvolveShip();
    EXPECT_EQ(Store::Current().GetInt(Keys::ShipIndex), 1);
    // The gems still total 10, but ship 1 asks for 12, so the bar drops back below full and the
    // button goes away.
    EXPECT_FLOAT_EQ(Bar(), 10.0f / 12.0f);
    EXPECT_FALSE(Button());
    EXPECT_EQ(ShownShip(hangar), 0);
    StepSeconds(0.12f);
    EXPECT_EQ(ShownShip(hangar), 1);
    EXPECT_TRUE(hangar->SlotList[1]->activeSelf());
    EXPECT_FALSE(hangar->SlotList[0]->activeSelf());
    EXPECT_NE(SlotGem(0), nullptr);  // evolving consumes no gems
}

TEST_F(EvolutionTest, TheLineEndsAtTheLastModelForTheButtonTheEvolutionAndTheSKey) {
    const int last = 4;  // the run ship has five models
    Store::Current().SetInt(Keys::ShipIndex, last);
    // The total of 60 is far above the requirement of 1, so only the end of the line can be hiding
    // the button. The bar stops at 1 instead of showing 60.
    Build("10,10,10,10,10,10", {1, 1, 1, 1, 1});
    EXPECT_EQ(ShownShip(hangar), last);
    EXPECT_FALSE(Button());
    EXPECT_FLOAT_EQ(Bar(), 1.0f);
    // Both ways to evolve are tried although the button is hidden; neither may move the index past
    // 4.
    hangar->EvolveShip();
    Input::QueueKey(KeyCode::S, true);
    Step();
    Input::QueueKey(KeyCode::S, false);
    StepSeconds(0.2f);
    EXPECT_EQ(Store::Current().GetInt(Keys::ShipIndex), last);
    EXPECT_EQ(ShownShip(hangar), last);
}

TEST_F(EvolutionTest, DebugKeysAddSavedGemsAndTheSKeyShowsTheNextShip) {
    Build("0,0,0,0,0,0");
    // Each key is released for a frame before the next is pressed. The 3 key adds a level 3 gem
    // and the 0 key one of level 10.
    for (KeyCode key : {KeyCode::Alpha3, KeyCode::Alpha0}) {
        Input::QueueKey(key, true);
        Step();
        Input::QueueKey(key, false);
        Step();
    }
    EXPECT_EQ(Stored("GemsInPool"), "3,10");
    Input::QueueKey(KeyCode::S, true);
    Step();
    EXPECT_EQ(Store::Current().GetInt(Keys::ShipIndex), 1);
    // The S key shows the new model within the same step, without the delay that EvolveShip has.
    EXPECT_EQ(ShownShip(hangar), 1);
}

struct PlanetCase {
    const char* pool;
    const char* slots;
    int granted;         // gems of the planet's level added
    const char* stored;  // the pool in the store afterwards
};

class PlanetGemTest : public HangarFixture, public ::testing::WithParamInterface<PlanetCase> {};

TEST_P(PlanetGemTest, ANewPlanetGrantsAGemOnlyForAnOddCountAndClearsTheFlag) {
    const PlanetCase& c = GetParam();
    Store::Current().SetInt(Keys::PlanetIndex, 2);
    Store::Current().SetInt(Keys::NewPlanet, 1);
    Store::Current().SetString(Keys::GemsInPool, c.pool);
    Store::Current().SetString(Keys::GemsInSlot, c.slots);
    BuildScene();
    // Counted before the first step, because the planet's gem arrives only once the scene runs.
    const size_t before = PoolGems().size();
    StepSeconds(0.05f);
    EXPECT_EQ(PoolGems().size(), before + c.granted);
    if (c.granted) {
        EXPECT_EQ(PoolGems().back()->GemLevel, 2);
    }
    EXPECT_EQ(Store::Current().GetInt(Keys::NewPlanet), 0);
    // Saved at once, so a scene load before the next drop or purchase keeps it.
    EXPECT_EQ(Stored("GemsInPool"), c.stored);
}

// Only gems of the planet's level 2 count, in pool and slots together. Three in the pool is odd
// and grants one; two is even and grants none. In the third case one in the pool and two in slots
// make three, and the level 1 gem is ignored. None at all counts as even.
INSTANTIATE_TEST_SUITE_P(Counts, PlanetGemTest,
                         ::testing::Values(PlanetCase{"2,2,2", "0,0,0,0,0,0", 1, "2,2,2,2"},
                                           PlanetCase{"2,2", "0,0,0,0,0,0", 0, "2,2"},
                                           PlanetCase{"2,1", "2,0,0,0,0,2", 1, "2,1,2"},
                                           PlanetCase{"", "0,0,0,0,0,0", 0, ""}));

TEST_F(HangarFixture, TheDragHintShowsOnAFirstVisitUntilAGemIsDropped) {
    Store::Current().SetString(Keys::GemsInPool, "1,1");
    BuildScene();
    StepSeconds(1.1f);
    EXPECT_TRUE(hint->playing());
    EXPECT_TRUE(hint->gameObject()->activeSelf());
    std::vector<Gem*> gems = PoolGems();
    // Dropping one gem on the other ends the hint and stores that it is done, which the next test
    // starts from.
    Drag(ScreenOf(gems[0]->transform()), ScreenOf(gems[1]->transform()));
    EXPECT_FALSE(hint->playing());
    EXPECT_EQ(Store::Current().GetInt(Keys::HintDragDone), 1);
}

TEST_F(HangarFixture, TheDragHintStaysAwayOnceDone) {
    Store::Current().SetInt(Keys::HintDragDone, 1);
    Store::Current().SetString(Keys::GemsInPool, "1,1");
    BuildScene();
    // The same wait after which the hint plays on a first visit, so its absence here is not just a
    // matter of being early.
    StepSeconds(1.1f);
    EXPECT_FALSE(hint->playing());
}

}  // namespace
}  // namespace hangartest
