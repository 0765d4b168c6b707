#pragma once
// A small hangar for the gem, drag, evolution and upgrade tests: the managers the hangar reaches,
// the run's "Ship" prefab (its models and evolve requirements), a camera looking straight down
// on a pool floor ("Pool"), the ground around it ("Ground"), six slot anchors ("Slot") in a row
// beside the pool, the real "Gem" prefab as template, an evolve bar and button, and the upgrade
// panel's two upgrades. Helpers drive finger 0 in screen pixels and step frames at 60 a second.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "director/EX_GameManager.h"
#include "economy/EX_IncrementalManager.h"
#include "hangar/Gem.h"
#include "hangar/HintHand.h"
#include "hangar/IdleSceneController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

namespace hangartest {

class HangarFixture : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60;

    void SetUp() override;
    void TearDown() override;

    // Builds the hangar with what the store holds and runs its first frame.
    void BuildScene();
    void Step(int frames = 1);
    void StepSeconds(float seconds);

    // Screen pixels of a world point, as the finger would touch it.
    orbit::Vector2 ScreenOf(const orbit::Vector3& world) const;
    orbit::Vector2 ScreenOf(const orbit::Transform* t) const { return ScreenOf(t->position()); }
    // Finger 0 (or `id`): down, moved over `frames` frames, up; each runs its frames.
    void Press(orbit::Vector2 at, int id = 0);
    void MoveTo(orbit::Vector2 to, int frames = 10, int id = 0);
    void Release(int id = 0);
    // Press on `from`, carry to `to`, release, then let the outcome play out.
    void Drag(orbit::Vector2 from, orbit::Vector2 to, float settleSeconds = 1.0f);

    std::vector<Gem*> PoolGems() const;
    Gem* SlotGem(int slot) const;
    std::string Stored(const char* key) const;

    orbit::GameObject* managers = nullptr;
    EX_GameManager* director = nullptr;
    EX_IncrementalManager* upgrades = nullptr;
    IdleSceneController* hangar = nullptr;
    orbit::GameObject* ground = nullptr;
    orbit::GameObject* poolFloor = nullptr;
    orbit::Camera* camera = nullptr;
    HintHand* hint = nullptr;
    std::vector<orbit::Transform*> slots;
    std::vector<int> evolveReqs = {10, 12, 20, 30};  // set on the ship before the scene wakes
};

}  // namespace hangartest
