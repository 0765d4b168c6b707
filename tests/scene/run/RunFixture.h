#pragma once
// A small run scene for the ship's, the bullets' and the track pieces' tests: the managers the
// run reaches (director, design parameters, pool with the bullet template, particles, money,
// cheat panel, time anchor, camera rig), the "Ship" prefab, and helpers to place pieces, drive a
// finger and step frames at 60 per second.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "director/EX_CameraManager.h"
#include "director/EX_GameManager.h"
#include "framework/IDamageable.h"
#include "framework/IInteractable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

class PlayerController;
class PlayerStatManager;
class GateBehaviour;

namespace runtest {

// Counts what reaches a test piece: hits with their damage, and flights through it.
class ProbePiece : public orbit::Component, public IInteractable, public IDamageable {
    ORBIT_COMPONENT(ProbePiece)
public:
    std::vector<float> hits;
    int interactions = 0;
    STATE stateAtInteract = STATE::Pause;

    void Hit(float Damage) override { hits.push_back(Damage); }
    void Interact() override;
};

class RunFixture : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60;

    void SetUp() override;
    void TearDown() override;

    // Builds the scene and runs its first frame; `play` starts the run.
    void BuildScene(bool play = true);
    void Step(int frames = 1);
    void StepSeconds(float seconds);

    // Finger 0: down at the screen's centre, then moved by `dx` pixels a frame.
    void FingerDown();
    void FingerMove(float dx);
    void FingerUp();

    // A trigger box at `at` with a probe piece; `tag` tags it.
    ProbePiece* AddProbe(const orbit::Vector3& at, const std::string& tag = "Untagged",
                         const orbit::Vector3& size = {2, 2, 1});
    // A "StatGate" at `at`, its fields set before it wakes; other prefabs: scenetest::BuildPrefab.
    GateBehaviour* AddGate(const orbit::Vector3& at, const orbit::Json& fields = {});
    // The texts of the floating messages above the ship, oldest first.
    std::vector<std::string> Alerts() const;
    // Captured log lines that contain `text`.
    static int LogLines(const std::string& text);

    orbit::GameObject* managers = nullptr;
    EX_GameManager* director = nullptr;
    orbit::GameObject* shipObject = nullptr;
    PlayerController* ship = nullptr;
    PlayerStatManager* stats = nullptr;
    orbit::GameObject* bulletTemplate = nullptr;

private:
    std::string savedAssetsRoot_;
};

}  // namespace runtest
