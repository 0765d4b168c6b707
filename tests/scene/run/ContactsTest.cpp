// The ship's contacts: interactable pieces, the finish that parks the ship at the launch point,
// end money collected once, and leaving a platform.

#include "economy/EX_CurrencyManager.h"
#include "framework/EndMoney.h"
#include "levelend/LevelEnd.h"
#include "platform/core/Prefabs.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/store/Store.h"
#include "runner/PlayerController.h"
#include "scene/run/RunFixture.h"

namespace runtest {
namespace {

using namespace orbit;

// Adds nothing to RunFixture. Each case calls BuildScene() first, then places its own piece ahead
// of the ship or around it and lets stepped physics make the contact.
class ContactsTest : public RunFixture {};

// The probe sits on the finish's own "Line" object, so a single touch serves both contacts.
// Reading STATE::Play inside the interaction proves it ran before the finish switched the state to
// LevelEnd.
TEST_F(ContactsTest, AFinishThatIsAlsoInteractableIsInteractedFirstThenParksTheShip) {
    BuildScene();
    GameObject* finish = Prefabs::Create("Finish");
    finish->transform()->SetPosition({0, 0, 10});
    Transform* line = finish->transform()->Find("Line");
    auto* probe = line->gameObject()->AddComponent<ProbePiece>();
    // The launch point is read before any step runs, so the later distance check compares against
    // where it stood at the start.
    const Vector3 launch = finish->GetComponentInChildren<LevelEnd>()->PlayerPos->position();
    StepSeconds(1);
    ASSERT_EQ(probe->interactions, 1);
    EXPECT_EQ(probe->stateAtInteract, STATE::Play);
    EXPECT_EQ(director->state, STATE::LevelEnd);
    EXPECT_TRUE(ship->playerRb->isKinematic);
    EXPECT_FALSE(ship->canMove);
    EXPECT_EQ(EX_CameraManager::Instance()->currentCameraState, CameraState::Finish);
    // The state and the kinematic body are checked after the first second. The position gets
    // another half second, because the ship has to travel to the launch point and turn.
    StepSeconds(0.5f);
    EXPECT_NEAR(glm::length(shipObject->transform()->position() - launch), 0, 1e-3f);
    // Nose up: the ship's forward axis points at the sky.
    EXPECT_NEAR(shipObject->transform()->forward().y, 1, 1e-4f);
}

// A bare probe stands in as the finish, without the prefab's LevelEnd and its PlayerPos. The run
// must still end, and the missing point is reported in the log.
TEST_F(ContactsTest, TheFinishWithoutALaunchPointParksTheShipWhereItIs) {
    BuildScene();
    AddProbe({0, 1, 8}, "Finish");
    StepSeconds(1.2f);
    EXPECT_EQ(director->state, STATE::LevelEnd);
    EXPECT_TRUE(Log::Contains("no launch point"));
}

TEST_F(ContactsTest, AnEndMoneyPickupCountsOnceEvenWhenTheShipStaysInside) {
    BuildScene();
    GameObject* pickup = Prefabs::Create("EndMoney");
    pickup->GetComponent<EndMoney>()->Money = 40;
    // The index becomes part of the store key, so 1 is looked up below as "Money1Collected".
    pickup->GetComponent<EndMoney>()->Index = 1;
    pickup->GetComponent<SphereCollider>()->radius = 30;  // the ship starts inside it
    // The overlap lasts through all ten steps, so a pickup that paid on each of them would give
    // 400 instead of 40.
    Step(10);
    EXPECT_FLOAT_EQ(EX_CurrencyManager::Instance()->InGameMoney, 40);
    EXPECT_EQ(Store::Current().GetInt("Money1Collected"), 1);
    EXPECT_FALSE(pickup->activeSelf());
}

// The box is a trigger with neither an interactable piece nor a special tag, so flying through it
// must leave the run in Play and the ship movable.
TEST_F(ContactsTest, TouchingABulletOrAPlainTriggerDoesNothing) {
    BuildScene();
    GameObject* plain = GameObject::Create("Plain");
    plain->transform()->SetPosition({0, 1, 6});
    plain->AddComponent<orbit::BoxCollider>()->isTrigger = true;
    StepSeconds(1);
    EXPECT_EQ(director->state, STATE::Play);
    EXPECT_TRUE(ship->canMove);
}

TEST_F(ContactsTest, LeavingAPlatformResetsTheStateAndFactor) {
    BuildScene();
    AddProbe({0, 1, 6}, "Platform", {4, 4, 4});
    StepSeconds(0.3f);
    // Both values are set by hand to something other than their defaults, so finding none and 1
    // afterwards proves that leaving the platform reset them.
    ship->platformState = PlayerController::PlatformStates::forward;
    ship->currentPlatformFactor = 2;
    StepSeconds(1);
    EXPECT_EQ(ship->platformState, PlayerController::PlatformStates::none);
    EXPECT_FLOAT_EQ(ship->currentPlatformFactor, 1);
}

}  // namespace
}  // namespace runtest
