// The level-end flight on the run fixture with the "LevelEnd" prefab at the origin: start-up
// (sky, target planet, pickups), the fuel burn, the two endings and their timings, the orbit and
// the unlock, the boost effects, and the required fuel.

#include "director/EX_UIManager.h"
#include "framework/EndMoney.h"
#include "levelend/LevelEnd.h"
#include "platform/core/Prefabs.h"
#include "platform/core/SceneData.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Sky.h"
#include "platform/render/TrailRenderer.h"
#include "platform/store/Store.h"
#include "platform/tween/Tweens.h"
#include "runner/PlayerController.h"
#include "runner/PlayerStatManager.h"
#include "scene/run/RunFixture.h"

namespace runtest {
namespace {

using namespace orbit;

class LevelEndTest : public RunFixture {
protected:
    // Empty slots keep the ship's gems from adding to its fuel. One test fills a slot later to
    // show that effect by itself.
    void SetUp() override {
        RunFixture::SetUp();
        Store::Current().SetString("GemsInSlot", "0,0,0,0,0,0");
    }

    // Builds the scene with the flight; `planetIndex` is stored first, and `planets` trims the
    // prefab's list of planets.
    void Build(int planetIndex = 0, int planets = 9) {
        // The order matters: the index, the sky and the panels are in place before the flight is
        // created, and the flight's start-up runs in the closing Step. That is why the fields set
        // after Prefabs::Create still take effect.
        Store::Current().SetInt("PlanetIndex", planetIndex);
        BuildScene();
        sky = GameObject::Create("Sky")->AddComponent<Sky>();
        sky->material = Material::Sky(Color::white(), Color::white(), Color::white());
        levelEndGroup = GameObject::Create("LevelEndUI");
        launchControl = GameObject::Create("Launch", levelEndGroup->transform());
        director->LevelEndSceneObjects = {levelEndGroup};
        flame = GameObject::Create("Flame")->AddComponent<ParticleSystem>();
        flame->emissionRate = 0;
        director->BoostParticle = flame;
        ui = EX_UIManager::Instance();
        ui->PlanetUnlockedPanel = GameObject::Create("PlanetUnlockedPanel");
        // The panel starts hidden so that a later active state can be read as the unlock.
        ui->PlanetUnlockedPanel->SetActive(false);

        flightObject = Prefabs::Create("LevelEnd");
        flight = flightObject->GetComponent<LevelEnd>();
        flight->PlayerPos = GameObject::Create("LaunchPoint")->transform();
        flight->PlayerPos->SetPosition({0, 2, 3});
        // Shrinking drops planets from the end. A count above what the prefab holds would add
        // empty entries instead.
        flight->Planets.resize(size_t(planets));
        // The outer lists are indexed by planet, and each money row holds one amount per pickup.
        // They are short, so planet indices beyond them also exercise the handling of the list
        // ends.
        SceneData::ApplyFields(*flight,
                               Json{{"ReqFuelGemList", {0, 2, 5}},
                                    {"PlanetEndMoneyList", {{50, 100, 150}, {60, 120, 180}}},
                                    {"HSVList", {100, 80}},
                                    {"SkyboxColors", {{1, 0.5, 0.5, 1}, {0.5, 1, 0.5, 1}}}},
                               "test");
        Step();
    }

    // The ship as the finish leaves it: nose up on the launch point, held, in the level end.
    void Park(float height = 2) {
        director->state = STATE::LevelEnd;
        ship->canMove = false;
        ship->playerRb->isKinematic = true;
        shipObject->transform()->SetPosition({0, height, 3});
        shipObject->transform()->SetEulerAngles({-90, 0, 0});
    }

    // The fuel is set before the start and no frame passes in between, so the flight's first frame
    // already burns from this amount.
    void Launch(float fuel) {
        stats->CurrentShipFuel = fuel;
        director->StartEndGame();
    }

    Camera* camera() { return Camera::main(); }

    // Only direct children are looked at, in child order, which the tests expect to be rising
    // pickup index.
    std::vector<EndMoney*> Pickups() {
        std::vector<EndMoney*> found;
        for (int i = 0; i < flightObject->transform()->childCount(); ++i) {
            auto* money =
                flightObject->transform()->GetChild(i)->gameObject()->GetComponent<EndMoney>();
            if (money)
                found.push_back(money);
        }
        return found;
    }

    int PlanetIndex() { return Store::Current().GetInt("PlanetIndex"); }

    Sky* sky = nullptr;
    GameObject* levelEndGroup = nullptr;
    GameObject* launchControl = nullptr;
    ParticleSystem* flame = nullptr;
    EX_UIManager* ui = nullptr;
    GameObject* flightObject = nullptr;
    LevelEnd* flight = nullptr;
};

TEST_F(LevelEndTest, StartUpSetsTheSkyOfThePlanetIndexAndHangsTheNextPlanet) {
    Build(1);
    EXPECT_EQ(sky->material, flight->Skyboxes[1]);
    EXPECT_EQ(sky->material.GetColor("_TintColor"), Color(0.5f, 1, 0.5f, 1));
    // The sky uses the planet index itself, 1, while the target planet is the one after it, 2.
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(flight->Planets[i]->activeSelf(), i == 2) << i;
    EXPECT_EQ(flight->Planets[2]->transform()->parent()->localPosition(), Vector3(0, 510, 50));
    EXPECT_FALSE(Log::Contains("[LevelEnd]"));
}

// The target is the smaller of planetIndex + 1 and planets - 1: index 7 of 9 gives 8, index 30 of
// 9 also gives 8, and index 3 with 2 planets gives 1.
struct TargetCase {
    int planetIndex;
    int planets;
    int target;
};

class PlanetTargetTest : public LevelEndTest, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(PlanetTargetTest, TheTargetIsTheNextPlanetClampedToTheList) {
    const TargetCase& c = GetParam();
    Build(c.planetIndex, c.planets);
    for (int i = 0; i < c.planets; ++i)
        EXPECT_EQ(flight->Planets[i]->activeSelf(), i == c.target) << i;
}

INSTANTIATE_TEST_SUITE_P(Targets, PlanetTargetTest,
                         ::testing::Values(TargetCase{0, 9, 1}, TargetCase{7, 9, 8},
                                           TargetCase{8, 9, 8}, TargetCase{30, 9, 8},
                                           TargetCase{0, 1, 0}, TargetCase{3, 2, 1}));

// The collected pickup leaves a gap instead of shifting the others. From the row 60, 120, 180 the
// first and last remain with their own Index, amount and height, 125 and 375. Index must stay
// stable because the collected flags are stored under it.
TEST_F(LevelEndTest, OnlyPickupsNotYetCollectedAreSpawnedWithThePlanetsMoney) {
    Store::Current().SetInt("Money1Collected", 1);
    Build(1);
    const std::vector<EndMoney*> pickups = Pickups();
    ASSERT_EQ(pickups.size(), 2u);
    EXPECT_EQ(pickups[0]->Index, 0);
    EXPECT_FLOAT_EQ(pickups[0]->Money, 60);
    EXPECT_EQ(pickups[0]->transform()->localPosition(), Vector3(0, 125, 3));
    EXPECT_EQ(pickups[1]->Index, 2);
    EXPECT_FLOAT_EQ(pickups[1]->Money, 180);
    EXPECT_EQ(pickups[1]->transform()->localPosition(), Vector3(0, 375, 3));
}

TEST_F(LevelEndTest, TheRequiredFuelFollowsThePlanetIndexAndNotTheShipsGems) {
    Build(1);
    stats->FuelStartValue = 10;
    stats->FuelIncreaseRate = 2;
    // The required fuel is the start value plus the rate times the planet's entry in
    // ReqFuelGemList: 10 + 2 x 2 = 14 here, 10 + 2 x 0 = 10 for index 0 and 10 + 2 x 5 = 20 for
    // the last entry. The ship's own tank counts the slots instead, 10 + 2 x 6 = 22. Both follow
    // the store without a rebuild.
    EXPECT_FLOAT_EQ(flight->reqFuel(), 14);
    Store::Current().SetString("GemsInSlot", "0,0,0,0,0,6");
    EXPECT_FLOAT_EQ(stats->MaxShipFuel(), 22);
    EXPECT_FLOAT_EQ(flight->reqFuel(), 14);
    Store::Current().SetInt("PlanetIndex", 0);
    EXPECT_FLOAT_EQ(flight->reqFuel(), 10);  // a fresh ship's full tank
    Store::Current().SetInt("PlanetIndex", 9);
    EXPECT_FLOAT_EQ(flight->reqFuel(), 20);  // past the list the last entry holds
}

TEST_F(LevelEndTest, TheClimbBurnsTheRequiredFuelAtItsRateOnlyOnceLaunched) {
    Build(1);
    Park();
    stats->CurrentShipFuel = 8;
    StepSeconds(1);
    EXPECT_FLOAT_EQ(stats->CurrentShipFuel, 8);  // parked: nothing burns
    Launch(8);
    StepSeconds(1);
    // The burn is a share of the required fuel per second, 14 x 0.0975 = 1.365, which leaves
    // 6.635. A tank holding exactly the required fuel therefore lasts about 10.3 s on any planet.
    EXPECT_NEAR(stats->CurrentShipFuel, 8 - 14 * 0.0975f, 1e-3f);
    EXPECT_GT(shipObject->transform()->position().y, 40);
}

TEST_F(LevelEndTest, AShipThatArrivesWithNoFuelFailsAtOnceAndWinsTwoSecondsLater) {
    Build();
    Park();
    // Launch is not called: an empty tank in the level-end state is enough to fail, so a ship
    // without fuel cannot be stuck waiting for a start.
    stats->CurrentShipFuel = 0;
    Step();
    EXPECT_TRUE(flight->failed);
    EXPECT_FALSE(levelEndGroup->activeSelf());
    EXPECT_FALSE(EX_CameraManager::Instance()->canFollow);
    // The two waits bracket the delay of 2 s: at 1.9 s the level end still holds, and at 2.05 s
    // the win has come.
    StepSeconds(1.9f);
    EXPECT_EQ(director->state, STATE::LevelEnd);
    StepSeconds(0.15f);
    EXPECT_EQ(director->state, STATE::Win);
    EXPECT_EQ(PlanetIndex(), 0);
    EXPECT_FALSE(flight->completed);
}

TEST_F(LevelEndTest, RunningDryTiltsTheCameraTurnsTheEffectsOffAndWinsWithThePlanetLocked) {
    Build();
    Park();
    // The burn is 10 x 0.0975 = 0.975 a second, so 3 units last about 3.08 s. The checks at 2.5 s
    // and 3.1 s fall on either side of that moment.
    Launch(3);  // about 3 s of the 10 s the first planet needs
    // The contact is not released in this test, so what goes calm later does so because of the
    // failure and not because the finger was lifted.
    Input::QueueContactDown(0, {540, 960});
    StepSeconds(2.5f);
    EXPECT_FALSE(flight->failed);
    EXPECT_GT(flame->emissionRate, 5);
    StepSeconds(0.6f);
    ASSERT_TRUE(flight->failed);
    EXPECT_FLOAT_EQ(stats->CurrentShipFuel, 0);
    EXPECT_FALSE(ship->canMove);
    EXPECT_EQ(flame->emissionRate, 0);
    // The effects are found by position in the ship model: child 1 carries the exhaust, and the
    // children of child 0 carry the trails. Reordering the model's children would break these
    // lookups.
    GameObject* model = ship->CurrentShip();
    EXPECT_EQ(
        model->transform()->GetChild(1)->gameObject()->GetComponent<ParticleSystem>()->emissionRate,
        0);
    EXPECT_EQ(model->transform()
                  ->GetChild(0)
                  ->GetChild(0)
                  ->gameObject()
                  ->GetComponent<TrailRenderer>()
                  ->time,
              1);
    StepSeconds(0.3f);
    // Angles are read back in the range 0 to 360, so a tilt of -60 appears as 300.
    EXPECT_NEAR(camera()->transform()->localEulerAngles().x, 300, 0.1f);  // -60
    // Step D eases the view back to calm while a finger is still held.
    StepSeconds(1.5f);
    EXPECT_NEAR(camera()->fieldOfView, 70, 0.5f);
    EXPECT_EQ(director->state, STATE::LevelEnd);
    // The ship ran dry at about 3.08 s, so the win is due near 5.08 s. The previous check was at
    // 4.9 s and this step reaches 5.2 s.
    StepSeconds(0.3f);
    EXPECT_EQ(director->state, STATE::Win);
    EXPECT_EQ(PlanetIndex(), 0);
    EXPECT_EQ(Store::Current().GetInt("NewPlanet"), 0);
}

TEST_F(LevelEndTest, ArrivalOrbitsThePlanetAndUnlocksItThreeSecondsLater) {
    // The flag is set beforehand so that its return to 0 on the unlock can be seen. Left unset, it
    // might be 0 for the wrong reason.
    Store::Current().SetInt("Money0Collected", 1);
    Build();
    Park();
    Launch(10);
    StepSeconds(9.0f);
    EXPECT_FALSE(flight->completed);
    // The exact frame of arrival is not assumed. Stepping one frame at a time stops on it, so the
    // timings below count from arrival, and the limit of 120 frames ends the loop if the ship does
    // not get there.
    for (int i = 0; i < 120 && !flight->completed; ++i)
        Step();
    ASSERT_TRUE(flight->completed);
    EXPECT_FALSE(flight->failed);
    EXPECT_FALSE(levelEndGroup->activeSelf());
    EXPECT_TRUE(ship->playerRb->isKinematic);
    EXPECT_FALSE(ship->canMove);
    Transform* t = shipObject->transform();
    // Once the ship is a child of the orbit point, a local position near zero means it sits on
    // that point, and turning the orbit carries it along.
    EXPECT_EQ(t->parent(), flight->OrbitPos.get());
    // Look-at done at 0.25 s; the turn has not begun before 1 s.
    StepSeconds(0.3f);
    const Vector3 toOrbit = glm::normalize(flight->OrbitPos->position() - t->position());
    EXPECT_GT(glm::dot(t->forward(), toOrbit), 0.999f);
    StepSeconds(0.65f);
    EXPECT_GT(glm::dot(t->forward(), toOrbit), 0.999f);
    // At 2 s the ship sits on the orbit point turned along the orbit, which starts turning.
    StepSeconds(1.1f);
    EXPECT_LT(glm::length(t->localPosition()), 1e-3f);
    EXPECT_LT(Mathf::Angle(t->localRotation(), Mathf::Euler(0, 90, 0)), 0.5f);
    EXPECT_EQ(PlanetIndex(), 0);
    EXPECT_FALSE(ui->PlanetUnlockedPanel->activeSelf());
    const Vector3 before = t->position();
    Step();
    // A positive dot product means that the movement over one frame points to the same side as the
    // nose.
    EXPECT_GT(glm::dot(t->position() - before, t->forward()), 0);  // flies nose first
    // This brings the time since arrival to just over 3 s: 0.3 + 0.65 + 1.1 s, one frame, then
    // 0.95 s.
    StepSeconds(0.95f);
    EXPECT_EQ(PlanetIndex(), 1);
    EXPECT_EQ(Store::Current().GetInt("NewPlanet"), 1);
    EXPECT_EQ(Store::Current().GetInt("Money0Collected"), 0);
    EXPECT_TRUE(ui->PlanetUnlockedPanel->activeSelf());
    EXPECT_EQ(director->state, STATE::LevelEnd);  // the panel's control leads on to the win
    // One turn round the planet every 5 s.
    const Vector3 centre = flight->OrbitPos->parent()->position();
    const Vector3 a = t->position() - centre;
    StepSeconds(1.25f);
    const Vector3 b = t->position() - centre;
    // A quarter of the 5 s turn is 1.25 s, so the directions from the centre should be 90 degrees
    // apart. Normalising takes the orbit's radius out of the comparison.
    EXPECT_NEAR(glm::degrees(std::acos(glm::dot(glm::normalize(a), glm::normalize(b)))), 90, 2);
}

TEST_F(LevelEndTest, PickupsOnTheWayAreCollectedAndStayCollectedAfterAFailure) {
    Build();
    Park();
    Launch(6);  // dry at about 300
    // The fuel lasts about 6 / 0.975 = 6.2 s. The ship passes the pickups at 125 and 250 but not
    // the one at 375, so two flags are set and the third is not.
    StepSeconds(8);
    EXPECT_TRUE(flight->failed);
    EXPECT_EQ(Store::Current().GetInt("Money0Collected"), 1);
    EXPECT_EQ(Store::Current().GetInt("Money1Collected"), 1);
    EXPECT_EQ(Store::Current().GetInt("Money2Collected"), 0);
}

TEST_F(LevelEndTest, FuelAndHeightEndingInTheSameFrameStartBoth) {
    Build();
    Park();
    // A single frame burns 0.975 / 60 = 0.016, more than the 0.001 left, while the height of 500.5
    // already counts as arrival. Both conditions are thus met in one frame.
    Launch(0.001f);
    shipObject->transform()->SetPosition({0, 500.5f, 3});
    Step();
    EXPECT_TRUE(flight->failed);
    EXPECT_TRUE(flight->completed);
    // The two endings run on their own timers. The failure wins after 2 s with the planet still
    // locked, and the arrival unlocks it after 3 s even though the state has already changed.
    StepSeconds(2.05f);
    EXPECT_EQ(director->state, STATE::Win);
    EXPECT_EQ(PlanetIndex(), 0);
    StepSeconds(1.0f);
    EXPECT_EQ(PlanetIndex(), 1);
}

TEST_F(LevelEndTest, AShipThatRunsDryJustBelowTheTopCoastsUpAndStillCompletes) {
    Build();
    Park(490);
    // At 0.016 a frame this fuel is gone in the second frame, while the ship is still below the
    // top. The first wait of 6 frames is long enough to see the failure but too short for the
    // arrival.
    Launch(0.02f);
    StepSeconds(0.1f);
    EXPECT_TRUE(flight->failed);
    EXPECT_FALSE(flight->completed);
    StepSeconds(1.0f);
    EXPECT_TRUE(flight->completed);
    StepSeconds(3.0f);
    EXPECT_EQ(director->state, STATE::Win);
    EXPECT_EQ(PlanetIndex(), 1);
}

// Apart from touch, the fields are the values that each effect settles at. Holding a finger
// selects the boost values, and no finger the calm ones.
struct EffectCase {
    bool touch;
    float flame, fieldOfView, cameraY, trailTime, exhaust;
};

class EffectTest : public LevelEndTest, public ::testing::WithParamInterface<EffectCase> {};

TEST_P(EffectTest, TheEffectsEaseToTheirBoostOrCalmTargets) {
    const EffectCase& c = GetParam();
    Build();
    Park();
    // At 0.975 a second, 50 units last far beyond the few seconds measured, so a failure cannot
    // change the effects halfway.
    Launch(50);
    stats->CurrentShipFuel = 50;
    if (c.touch)
        Input::QueueContactDown(0, {540, 960});
    // The first frame closes 5 x frame time of the distance to the target.
    const float fov0 = camera()->fieldOfView;
    Step();
    // 5 x frame time is 1/12, so a field of view going from 60 to 85 would reach about 62.08 in
    // one frame. The starting value is read before the Step because it changes with the first
    // frame.
    EXPECT_NEAR(camera()->fieldOfView, fov0 + (c.fieldOfView - fov0) * 5 * kDt, 1e-3f);
    // After 150 frames, each leaving 11/12 of the distance, about two millionths of it remains.
    // The tolerances below are wide by comparison.
    StepSeconds(2.5f);
    EXPECT_NEAR(flame->emissionRate, c.flame, 0.05f);
    EXPECT_NEAR(camera()->fieldOfView, c.fieldOfView, 0.05f);
    EXPECT_NEAR(camera()->transform()->localPosition().y, c.cameraY, 0.01f);
    GameObject* model = ship->CurrentShip();
    // Both trails are checked, since each is a separate component that has to be eased by itself.
    for (int i = 0; i < 2; ++i) {
        EXPECT_NEAR(model->transform()
                        ->GetChild(0)
                        ->GetChild(i)
                        ->gameObject()
                        ->GetComponent<TrailRenderer>()
                        ->time,
                    c.trailTime, 1e-3f);
    }
    EXPECT_NEAR(
        model->transform()->GetChild(1)->gameObject()->GetComponent<ParticleSystem>()->emissionRate,
        c.exhaust, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Targets, EffectTest,
                         ::testing::Values(EffectCase{true, 10, 85, 1.75f, 0.1f, 200},
                                           EffectCase{false, 0, 70, 2, 0.05f, 0}));

}  // namespace
}  // namespace runtest
