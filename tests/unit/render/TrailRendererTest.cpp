/*
 * Flies an object through engine frames and checks which points its trail keeps. The fixture
 * resets the engine around each test, and Fly moves before running the frame, so the frame sees
 * the new position.
 */
#include "platform/render/TrailRenderer.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"

namespace {

using orbit::TrailRenderer;

constexpr float kDt = 1.0f / 60;

class TrailRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        orbit::Engine::Get().Reset();
        go_ = orbit::GameObject::Create("Ship");
        trail_ = go_->AddComponent<TrailRenderer>();
        // Far below the 1 unit Fly covers per frame, so spacing drops no point in flight.
        trail_->minVertexDistance = 0.1f;
    }
    void TearDown() override { orbit::Engine::Get().Reset(); }
    // Moves the object 1 unit a frame along z.
    void Fly(int frames) {
        for (int i = 0; i < frames; ++i) {
            go_->transform()->Translate({0, 0, 1}, orbit::Space::World);
            orbit::Engine::Get().Frame(kDt);
        }
    }
    orbit::GameObject* go_ = nullptr;
    TrailRenderer* trail_ = nullptr;
};

TEST_F(TrailRendererTest, KeepsThePointsOfTheLastTimeSeconds) {
    trail_->time = 0.1f;  // six frames
    Fly(30);
    // 0.1 s at 1/60 s is six steps, so about seven points with both ends; 0.5 s below gives 30
    // steps and 31 points.
    EXPECT_NEAR(int(trail_->points().size()), 7, 1);
    EXPECT_EQ(trail_->points().back().position, go_->transform()->position());
    // A longer time keeps more; a shorter one drops the old points on the next frame.
    trail_->time = 0.5f;
    Fly(30);
    EXPECT_NEAR(int(trail_->points().size()), 31, 1);
    trail_->time = 0.05f;
    Fly(1);
    EXPECT_LE(trail_->points().size(), 4u);
}

TEST_F(TrailRendererTest, StandingStillAddsNoPointsAndReshowingStartsAfresh) {
    trail_->time = 10;
    Fly(5);
    const size_t n = trail_->points().size();
    // These frames and the flight last 0.25 s, far under the 10 s limit, so an equal count means
    // nothing was added or expired.
    for (int i = 0; i < 10; ++i)
        orbit::Engine::Get().Frame(kDt);
    EXPECT_EQ(trail_->points().size(), n);
    go_->SetActive(false);
    go_->transform()->SetPosition({100, 0, 0});
    go_->SetActive(true);
    EXPECT_EQ(trail_->positionCount(), 0) << "no streak from where the object was";
    trail_->emitting = false;
    Fly(3);
    EXPECT_EQ(trail_->positionCount(), 0);
}

}  // namespace
