// Dragging gems with finger 0: every drop outcome (merge, swap, slot, own slot, pool floor,
// ground, nothing below), the merge's late save, the highest level, and the presses that must
// not pick (a second finger, a press that starts on empty floor).

#include "CaseName.h"
#include "framework/Keys.h"
#include "platform/core/Log.h"
#include "platform/haptics/Haptics.h"
#include "platform/store/Store.h"
#include "scene/hangar/HangarFixture.h"

namespace hangartest {
namespace {

using namespace orbit;

class GemDragTest : public HangarFixture {
protected:
    // The store is filled before the scene is built from it. Tests that need to set hangar fields
    // before the gems settle do these steps themselves.
    void Build(const char* pool, const char* slotGems) {
        Store::Current().SetString(Keys::GemsInPool, pool);
        Store::Current().SetString(Keys::GemsInSlot, slotGems);
        BuildScene();
        StepSeconds(1.5f);  // the pool gems fall and settle
    }
    Vector2 Slot(int i) const { return ScreenOf(slots[i]); }
    // Worked out from where the gem is now, so it must be asked for again once the gem has moved.
    Vector2 At(const Gem* gem) const { return ScreenOf(gem->transform()); }
};

TEST_F(GemDragTest, APoolGemOnAnEqualSlotGemMergesAndSavesATenthOfASecondLater) {
    Build("2,1", "2,0,0,0,0,0");
    Gem* poolTwo = PoolGems().at(0);
    Press(At(poolTwo));
    EXPECT_TRUE(Log::Contains("sa"));
    MoveTo(Slot(0));
    Release();
    EXPECT_TRUE(Log::Contains("Drop->Gem"));
    EXPECT_EQ(SlotGem(0)->GemLevel, 3);
    EXPECT_EQ(Stored("GemsInPool"), "2,1");  // not yet: the merged gem is still leaving
    StepSeconds(0.12f);
    // The level 2 gem is gone from the pool and the level 1 gem stays. Two gems of level 2 made
    // one of level 3 in the slot.
    EXPECT_EQ(Stored("GemsInPool"), "1");
    EXPECT_EQ(Stored("GemsInSlot"), "3,0,0,0,0,0");
    EXPECT_EQ(PoolGems().size(), 1u);
    EXPECT_EQ(hangar->draggingGem(), nullptr);
}

TEST_F(GemDragTest, ASlotGemOnAnEqualPoolGemEmptiesTheSlotAndLevelsThePoolGemInPlace) {
    Build("2", "2,0,0,0,0,0");
    Gem* target = PoolGems().at(0);
    // Noted before the drag: the merged gem has to stay where the pool gem lay, not where the
    // dragged one came from. The 0.3 allowed below leaves room for it to shift a little.
    const Vector3 place = target->transform()->position();
    Drag(Slot(0), At(target));
    EXPECT_EQ(SlotGem(0), nullptr);
    ASSERT_EQ(PoolGems().size(), 1u);
    EXPECT_EQ(PoolGems()[0]->GemLevel, 3);
    EXPECT_NEAR(glm::distance(PoolGems()[0]->transform()->position(), place), 0, 0.3f);
    EXPECT_EQ(Stored("GemsInPool"), "3");
    EXPECT_EQ(Stored("GemsInSlot"), "0,0,0,0,0,0");
}

TEST_F(GemDragTest, UnequalGemsTradeLevelsAndTheDraggedOneGoesBackToItsPickPlace) {
    Build("1", "4,0,0,0,0,0");
    Gem* dragged = PoolGems().at(0);
    const Vector3 home = dragged->transform()->position();
    Press(At(dragged));
    MoveTo(Slot(0));
    Release();
    EXPECT_EQ(SlotGem(0)->GemLevel, 1);
    // The levels change hands, not the gems: the same object that was level 1 now has level 4 and
    // travels home with it.
    EXPECT_EQ(dragged->GemLevel, 4);
    EXPECT_NE(hangar->draggingGem(), nullptr);  // still travelling home
    StepSeconds(1.0f);
    EXPECT_EQ(hangar->draggingGem(), nullptr);
    EXPECT_TRUE(dragged->inPool);
    // Only x and z are compared with the pick place; the height is left out, since a returned gem
    // still has to fall.
    EXPECT_NEAR(dragged->transform()->position().x, home.x, 0.1f);
    EXPECT_NEAR(dragged->transform()->position().z, home.z, 0.1f);
    EXPECT_EQ(Stored("GemsInPool"), "4");
    EXPECT_EQ(Stored("GemsInSlot"), "1,0,0,0,0,0");
}

TEST_F(GemDragTest, SlotToSlotSwapsLevelsAndReturnsTheDraggedGemToItsSlot) {
    Build("", "3,5,0,0,0,0");
    Drag(Slot(0), Slot(1));
    EXPECT_TRUE(Log::Contains("as"));
    EXPECT_EQ(SlotGem(0)->GemLevel, 5);
    EXPECT_EQ(SlotGem(1)->GemLevel, 3);
    // A local position of zero means the gem sits exactly at its parent's origin, so it is back in
    // place and not merely near it.
    EXPECT_NEAR(glm::length(SlotGem(0)->transform()->localPosition()), 0, 1e-3f);
    EXPECT_EQ(Stored("GemsInSlot"), "5,3,0,0,0,0");
}

TEST_F(GemDragTest, AGemDroppedOnAnEmptySlotIsFittedThere) {
    Build("", "3,0,0,0,0,0");
    Drag(Slot(0), Slot(4));
    EXPECT_TRUE(Log::Contains("Drop->Slot"));
    EXPECT_EQ(SlotGem(0), nullptr);
    ASSERT_NE(SlotGem(4), nullptr);
    // The gem has to carry its new slot number as well as hang there: it left slot 0 and now
    // belongs to slot 4.
    EXPECT_EQ(SlotGem(4)->SlotID, 4);
    EXPECT_NEAR(glm::length(SlotGem(4)->transform()->localPosition()), 0, 1e-3f);
    EXPECT_EQ(Stored("GemsInSlot"), "0,0,0,0,3,0");
}

TEST_F(GemDragTest, AGemDroppedBackOnItsOwnSlotSnapsHomeInATenthOfASecond) {
    Build("", "0,0,2,0,0,0");
    Press(Slot(2));
    // A short move in three steps: the finger has really dragged, yet is still over slot 2 when it
    // lifts.
    MoveTo(Slot(2) + Vector2(15, 0), 3);
    Release();
    EXPECT_TRUE(Log::Contains("Slot Has Gem"));
    StepSeconds(0.12f);
    EXPECT_EQ(hangar->draggingGem(), nullptr);
    EXPECT_NEAR(glm::length(SlotGem(2)->transform()->localPosition()), 0, 1e-3f);
    EXPECT_EQ(Stored("GemsInSlot"), "0,0,2,0,0,0");
}

TEST_F(GemDragTest, ASlotGemDroppedOnThePoolFloorFallsThereAsAPoolGem) {
    Build("", "6,0,0,0,0,0");
    Gem* gem = SlotGem(0);
    Press(Slot(0));
    MoveTo(ScreenOf(Vector3(0.5f, 0, -1.5f)));
    Release();
    EXPECT_TRUE(Log::Contains("Drop->Pool"));
    EXPECT_TRUE(gem->inPool);
    EXPECT_EQ(Stored("GemsInPool"), "6");
    EXPECT_EQ(Stored("GemsInSlot"), "0,0,0,0,0,0");
    // The height right after release, while the gem is still lifted. It must lose at least 0.3
    // within a second, which shows that it falls as a pool gem and does not hang in the air.
    const float lifted = gem->transform()->position().y;
    StepSeconds(1.0f);
    EXPECT_LT(gem->transform()->position().y, lifted - 0.3f);
}

struct HomeCase {
    const char* name;
    Vector3 dropAt;  // world point under the finger at release
    // nullptr for a drop that has no log line to look for.
    const char* log;
};

class SendHomeTest : public GemDragTest, public ::testing::WithParamInterface<HomeCase> {};

TEST_P(SendHomeTest, APoolGemKeepsItsLiftedHeightOnTheWayHomeThenFalls) {
    Build("3", "0,0,0,0,0,0");
    Gem* gem = PoolGems().at(0);
    const Vector3 home = gem->transform()->position();
    Press(At(gem));
    MoveTo(ScreenOf(GetParam().dropAt));
    Release();
    if (GetParam().log) {
        EXPECT_TRUE(Log::Contains(GetParam().log));
    }
    StepSeconds(0.2f);
    EXPECT_NEAR(gem->transform()->position().y, hangar->LiftHeight, 0.05f);
    StepSeconds(1.2f);
    EXPECT_EQ(hangar->draggingGem(), nullptr);
    EXPECT_NEAR(gem->transform()->position().x, home.x, 0.1f);
    EXPECT_NEAR(gem->transform()->position().z, home.z, 0.1f);
    EXPECT_LT(gem->transform()->position().y, hangar->LiftHeight - 0.3f);
    EXPECT_EQ(Stored("GemsInPool"), "3");
}

// The first point is on the ground outside the pool; the second lies so far to the side that
// nothing is under the finger.
INSTANTIATE_TEST_SUITE_P(Drops, SendHomeTest,
                         ::testing::Values(HomeCase{"ground", {-3, 0, 3.5f}, "Drop->Ground"},
                                           HomeCase{"nothing", {12, 0, 2}, nullptr}),
                         testcase::ByName());

TEST_F(GemDragTest, TwoGemsOfTheHighestLevelDoNotMergeAndTheDraggedOneGoesHome) {
    Build("10", "10,0,0,0,0,0");
    Gem* dragged = PoolGems().at(0);
    Drag(At(dragged), Slot(0), 0.1f);
    EXPECT_EQ(hangar->MessageText->text, "MAX LEVEL");
    EXPECT_TRUE(hangar->MessageText->gameObject()->activeSelf());
    StepSeconds(1.5f);
    // Equal gems normally merge into one of the next level. Here both must survive at 10, one in
    // the slot and one in the pool.
    EXPECT_EQ(SlotGem(0)->GemLevel, 10);
    EXPECT_EQ(dragged->GemLevel, 10);
    EXPECT_TRUE(dragged->inPool);
    EXPECT_EQ(Stored("GemsInPool"), "10");
    EXPECT_EQ(Stored("GemsInSlot"), "10,0,0,0,0,0");
}

TEST_F(GemDragTest, ASecondFingerNeitherPicksNorDrops) {
    Build("1", "0,0,0,0,0,0");
    Gem* gem = PoolGems().at(0);
    // Finger 0 stays down throughout, so finger 1 really is the second. It then makes the very
    // move that would carry the gem to slot 3 if finger 0 made it.
    Press(ScreenOf(Vector3(-3, 0, 3.5f)), 0);  // finger 0 on empty ground
    Press(At(gem), 1);
    MoveTo(Slot(3), 10, 1);
    Release(1);
    EXPECT_EQ(hangar->draggingGem(), nullptr);
    Release(0);
    StepSeconds(0.5f);
    EXPECT_EQ(SlotGem(3), nullptr);
    EXPECT_TRUE(gem->inPool);
}

TEST_F(GemDragTest, APressThatStartsOnEmptyFloorDoesNotPickTheGemItSlidesOver) {
    Build("1", "0,0,0,0,0,0");
    Gem* gem = PoolGems().at(0);
    Press(ScreenOf(Vector3(-3, 0, 3.5f)));
    // The finger passes over the gem and goes on to a free slot. A pick made during a move, and
    // not only at the press, would leave the gem in slot 3.
    MoveTo(At(gem));
    MoveTo(Slot(3));
    Release();
    StepSeconds(0.5f);
    EXPECT_EQ(hangar->draggingGem(), nullptr);
    EXPECT_FALSE(hangar->holding());
    EXPECT_EQ(SlotGem(3), nullptr);
    // Matches the start shared by the drop messages, so no outcome of a drop may have been logged.
    EXPECT_FALSE(Log::Contains("Drop->"));
}

TEST_F(GemDragTest, WhileDraggingTheLandingSlotIsHighlightedAndTheModelFloatsAboveTheFinger) {
    GameObject* ring = GameObject::Create("Highlight");
    Store::Current().SetString(Keys::GemsInPool, "2");
    BuildScene();
    // Set after the scene is built, since the hangar does not exist before, and ahead of the press
    // that uses them. That is why this test does not call Build.
    hangar->DropHighlight = ring;
    hangar->DragModelLift = 0.5f;
    StepSeconds(1.5f);
    Gem* gem = PoolGems().at(0);
    Press(At(gem));
    MoveTo(Slot(2));
    StepSeconds(0.2f);
    EXPECT_TRUE(ring->activeSelf());
    EXPECT_NEAR(glm::distance(ring->transform()->position(), slots[2]->position()), 0, 1e-3f);
    // The parent of the gem's level models, which is raised apart from the gem itself. The gap
    // between the two is 0.5 during the drag and must close to 0 after the drop.
    Transform* model = gem->GemList[0]->transform()->parent();
    EXPECT_NEAR(model->position().y - gem->transform()->position().y, 0.5f, 0.02f);
    Release();
    StepSeconds(0.5f);
    EXPECT_FALSE(ring->activeSelf());
    EXPECT_NEAR(model->position().y, gem->transform()->position().y, 1e-3f);
    // The raised model does not change where the gem lands: it goes to slot 2, the one that was
    // highlighted.
    EXPECT_EQ(Stored("GemsInSlot"), "0,0,2,0,0,0");
}

}  // namespace
}  // namespace hangartest
