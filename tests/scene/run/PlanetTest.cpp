// Cargo planets on the "Planet" prefab: health raised by the bullet gems at start-up and at run
// start, hits that send five cells, the burst, a full hold, the shape by planet progress, and
// shapes or indexes the data does not cover.

#include "economy/EX_CurrencyManager.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/store/Store.h"
#include "runner/PlayerController.h"
#include "runner/PlayerStatManager.h"
#include "scene/PrefabFixture.h"
#include "scene/run/RunFixture.h"
#include "track/PlanetBehaviour.h"

namespace runtest {
namespace {

using namespace orbit;

class PlanetTest : public RunFixture {
protected:
    // The extra frame after building lets the planet run its start-up, so Health already holds the
    // first raise when the pointer is returned. Tests therefore compare with planet->Health and
    // not with the number they passed in.
    PlanetBehaviour* AddPlanet(float health, const Vector3& at = {0, 0, 60}) {
        GameObject* go =
            scenetest::BuildPrefab("Planet", at, {{"PlanetBehaviour", {{"Health", health}}}});
        Step();
        return go->GetComponent<PlanetBehaviour>();
    }
    static bool Collides(PlanetBehaviour* p) { return p->GetComponent<Collider>()->enabled(); }
};

TEST_F(PlanetTest, HealthRisesWithTheBulletGemsAtStartUpAndAgainWhenTheRunStarts) {
    // The expected raise runs from one to three times a gun's damage, which is its gem level plus
    // one: level 0 gives 1 to 3, level 3 gives 4 to 12. The 9s in the last two slots play no part
    // in the range.
    const struct {
        const char* gems;
        float low, high;  // one raise
    } cases[] = {{"0,0,0,0,0,0", 1, 3}, {"3,3,3,3,9,9", 4, 12}};
    for (const auto& c : cases) {
        // Every row gets its own SetUp and TearDown, so the second set of gems meets a newly built
        // scene.
        SetUp();
        Store::Current().SetString("GemsInSlot", c.gems);
        // The run is left unstarted, so the start-up raise can be measured before StartGame adds
        // the second one.
        BuildScene(false);
        Log::ClearCapture();
        PlanetBehaviour* planet = AddPlanet(8);
        EXPECT_GE(planet->Health, 8 + c.low) << c.gems;
        EXPECT_LE(planet->Health, 8 + c.high) << c.gems;
        EXPECT_FLOAT_EQ(planet->startHealth, planet->Health);
        // Each raise logs one separator line, so the count tells how often the health was raised:
        // once here and twice after StartGame.
        EXPECT_EQ(LogLines("------------"), 1);
        EXPECT_EQ(LogLines("x="), 4);
        // The second raise adds to the first. In the second row 8 becomes 12 to 20 at start-up,
        // and between 16 and 32 once the run starts.
        const float first = planet->Health;
        director->StartGame();
        EXPECT_GE(planet->Health, first + c.low) << c.gems;
        EXPECT_LE(planet->Health, first + c.high) << c.gems;
        EXPECT_EQ(planet->HealthText->text, EX_CurrencyManager::MoneyToText(planet->Health, false));
        EXPECT_EQ(LogLines("------------"), 2);
        TearDown();
    }
}

TEST_F(PlanetTest, AHitSendsFiveCellsWorthItsDamageIntoTheHold) {
    BuildScene();
    // With its own guns silent the ship cannot add damage, so the health and cargo figures come
    // from the direct Hit calls alone.
    ship->canShoot = false;
    PlanetBehaviour* planet = AddPlanet(20);
    const float health = planet->Health;
    const size_t parts = planet->CurrentShape.ShapeParts.size();
    planet->Hit(5);
    EXPECT_FLOAT_EQ(planet->Health, health - 5);
    // The shape blinks on a hit: its renderer goes off at once and is on again within 0.2 seconds.
    EXPECT_FALSE(planet->currentShapeParentRenderer->enabled());
    StepSeconds(0.2f);
    EXPECT_TRUE(planet->currentShapeParentRenderer->enabled());
    // The five cells that fly off do not shorten the shape's own list of parts.
    EXPECT_EQ(planet->CurrentShape.ShapeParts.size(), parts);
    // Cargo is counted when the cells arrive, not when the hit lands, hence the wait. Five cells
    // for 5 damage bring 5 units.
    StepSeconds(2);
    EXPECT_FLOAT_EQ(stats->CurrentShipCapacity, 5);
    EXPECT_TRUE(Alerts().empty());
    EXPECT_TRUE(Collides(planet));
}

TEST_F(PlanetTest, AHitThatTakesTheLastHealthBurstsThePlanetIntoAllItsCells) {
    BuildScene();
    ship->canShoot = false;
    PlanetBehaviour* planet = AddPlanet(4);
    // Counted before the burst, because the cells are gone afterwards. A burst pays one unit per
    // cell, whatever the damage was.
    const float parts = float(planet->CurrentShape.ShapeParts.size());
    // Ten more than the planet has left, to show that Health stops at 0 and does not go negative.
    planet->Hit(planet->Health + 10);
    EXPECT_FLOAT_EQ(planet->Health, 0);
    EXPECT_FALSE(Collides(planet));
    EXPECT_FALSE(planet->HealthText->transform()->parent()->gameObject()->activeSelf());
    EXPECT_FALSE(planet->CurrentShape.ShapeParent->activeSelf());
    planet->Hit(1);  // a second bullet of the same step finds the cells already gone
    StepSeconds(2);
    EXPECT_FLOAT_EQ(stats->CurrentShipCapacity, parts);
}

TEST_F(PlanetTest, AHitAtFullCargoShowsMaxCapacityAndItsCellsFallAway) {
    BuildScene();
    ship->canShoot = false;
    PlanetBehaviour* planet = AddPlanet(20);
    stats->CurrentShipCapacity = stats->MaxShipCapacity();
    planet->Hit(5);
    // Alerts is compared as a whole list, so the five cells of one hit must produce a single
    // message.
    EXPECT_EQ(Alerts(), std::vector<std::string>{"MAX CAPACITY!"});
    // Long enough for the cells to fall and for the message to disappear, so the last check sees
    // only what the second hit adds.
    StepSeconds(3);
    EXPECT_FLOAT_EQ(stats->CurrentShipCapacity, stats->MaxShipCapacity());
    // Half a unit of room still counts as room, so this hit raises no message.
    stats->CurrentShipCapacity = stats->MaxShipCapacity() - 0.5f;
    planet->Hit(1);
    EXPECT_EQ(Alerts().size(), 0u);
}

TEST_F(PlanetTest, TheShapeFollowsThePlanetIndexAndPastTheLastTheLastOneStays) {
    for (int index : {1, 7}) {
        SetUp();
        Store::Current().SetInt("PlanetIndex", index);
        BuildScene(false);
        Log::ClearCapture();
        PlanetBehaviour* planet = AddPlanet(8);
        // An index past the end is held at the last shape: 1 shows shape 1, while 7 shows the last
        // one and is named in the log once.
        const size_t shown = std::min<size_t>(size_t(index), planet->ShapeList.size() - 1);
        for (size_t i = 0; i < planet->ShapeList.size(); ++i)
            EXPECT_EQ(planet->ShapeList[i].ShapeParent->activeSelf(), i == shown) << index;
        EXPECT_EQ(planet->CurrentShape, planet->ShapeList[shown]);
        EXPECT_EQ(LogLines("'Planet' has no shape 7"), index == 7 ? 1 : 0);
        TearDown();
    }
}

TEST_F(PlanetTest, AShapeWithoutCellsIsNamedInTheLogAndHitsOnlyWearItsHealth) {
    BuildScene();
    ship->canShoot = false;
    // Built by hand and not through AddPlanet, because the cells must be gone before the first
    // frame, in which start-up looks at them and logs.
    GameObject* go =
        scenetest::BuildPrefab("Planet", {0, 0, 60}, {{"PlanetBehaviour", {{"Health", 20}}}});
    auto* planet = go->GetComponent<PlanetBehaviour>();
    // All shapes are emptied, so the outcome does not depend on which one the planet picks.
    for (Planet& shape : planet->ShapeList)
        shape.ShapeParts.clear();
    Step();
    EXPECT_EQ(LogLines("has no cargo cells"), 1);
    const float health = planet->Health;
    planet->Hit(3);
    StepSeconds(2);
    EXPECT_FLOAT_EQ(planet->Health, health - 3);
    EXPECT_FLOAT_EQ(stats->CurrentShipCapacity, 0);
}

TEST_F(PlanetTest, AShipThatTouchesThePlanetOnlyMakesItSink) {
    BuildScene();
    ship->canShoot = false;
    PlanetBehaviour* planet = AddPlanet(8);
    // Called directly, so the test does not depend on flight time or on where the ship meets the
    // planet. The collider goes off at once, while the sinking takes about a second.
    planet->Interact();
    EXPECT_FALSE(Collides(planet));
    StepSeconds(1.1f);
    EXPECT_FLOAT_EQ(planet->transform()->position().y, -5);
    EXPECT_FLOAT_EQ(stats->CurrentShipCapacity, 0);
}

}  // namespace
}  // namespace runtest
