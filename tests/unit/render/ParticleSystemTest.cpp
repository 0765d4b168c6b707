/*
 * Runs particle systems through the engine's own frame loop and checks what they emit, how
 * particles move and age, and when they are cleared. A test makes an emitter that is silent by
 * default, sets its fields, starts it with Play or Emit, steps whole frames, then reads the
 * particles back. Times in the tests are therefore frame counts, and the engine is reset around
 * each test so that no object carries over.
 */
#include "platform/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"

namespace {

using orbit::ParticleSystem;
using orbit::Vector3;

// A fixed step makes frame counts exact times: 30 frames are half a second.
constexpr float kDt = 1.0f / 60;

class ParticleSystemTest : public ::testing::Test {
protected:
    void SetUp() override { orbit::Engine::Get().Reset(); }
    void TearDown() override { orbit::Engine::Get().Reset(); }

    ParticleSystem* Make(bool playOnAwake = false) {
        go_ = orbit::GameObject::Create("Effect");
        auto* ps = go_->AddComponent<ParticleSystem>();
        // Added components wake at once and play; a test that plays by hand starts stopped.
        ps->playOnAwake = playOnAwake;
        // Setting playOnAwake above comes too late for a component that woke inside AddComponent,
        // so it is stopped by hand. With the rate at 0 as well, only bursts, Emit or a rate set by
        // the test make particles.
        if (!playOnAwake)
            ps->Stop(true);
        ps->emissionRate = 0;
        return ps;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            orbit::Engine::Get().Frame(kDt);
    }
    orbit::GameObject* go_ = nullptr;
};

TEST_F(ParticleSystemTest, EmitsAtItsRateAndParticlesDieAtTheirLifetime) {
    ParticleSystem* ps = Make();
    ps->emissionRate = 30;
    ps->startLifetime = 0.5f;
    ps->Play();
    Frames(15);  // 0.25 s
    // 30 a second for 0.25 s is 7.5, so 7 or 8 are both right. Later the count settles at rate
    // times lifetime, 30 x 0.5 = 15.
    EXPECT_NEAR(ps->particleCount(), 7, 1);
    Frames(45);  // 1 s in all: the rate holds while the oldest die after 0.5 s
    EXPECT_NEAR(ps->particleCount(), 15, 1);
    for (const orbit::Particle& p : ps->particles())
        EXPECT_LT(p.age, 0.5f);

    // Emission rate 0 (the calm effect) lets the last particles run out.
    ps->emissionRate = 0;
    // 31 frames are about 0.517 s, just past the 0.5 s lifetime of the youngest particle.
    Frames(31);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isPlaying()) << "looping systems keep playing with nothing to emit";
}

TEST_F(ParticleSystemTest, BurstsFireOnceACycleAndAtOnceOnPlay) {
    ParticleSystem* ps = Make();
    ps->duration = 1;
    ps->startLifetime = 10;
    ps->bursts = {{0.0f, 5}, {0.5f, 3}};
    ps->Play();
    EXPECT_EQ(ps->particleCount(), 5) << "a burst at 0 shows on the frame the effect is played";
    // 29 frames end at 0.483 s, before the burst at 0.5; two more reach 0.517 s and add its 3. The
    // 10 s lifetime keeps deaths out of these counts.
    Frames(29);
    EXPECT_EQ(ps->particleCount(), 5);
    Frames(2);
    EXPECT_EQ(ps->particleCount(), 8);
    Frames(30);  // past 1 s: the next cycle's burst at 0
    EXPECT_EQ(ps->particleCount(), 13);

    ps->looping = false;
    ps->Stop(true);
    ps->Play();
    // Three seconds would hold three cycles; without looping only the first one's 5 + 3 appear.
    Frames(180);
    EXPECT_EQ(ps->particleCount(), 8) << "one cycle only";
    EXPECT_FALSE(ps->isEmitting());
}

TEST_F(ParticleSystemTest, ParticlesMoveFallAndStayInTheirSpace) {
    ParticleSystem* ps = Make();
    ps->startSpeed = 2;
    // No radius and no angle leave no spread, so the particle starts at the object and flies
    // straight along its forward.
    ps->shapeRadius = 0;
    ps->shapeAngle = 0;
    ps->startLifetime = 5;
    ps->gravityModifier = 1;
    ps->simulationSpace = orbit::ParticleSpace::World;
    go_->transform()->SetPosition({0, 10, 0});
    ps->Emit(1);
    Frames(60);
    const orbit::Particle& p = ps->particles()[0];
    const Vector3 w = ps->WorldPosition(p);
    EXPECT_NEAR(w.z, 2, 0.01f) << "emitted along the object's forward";
    // Half of g times one second squared is a fall of 4.905, to y = 5.095. The tolerance leaves
    // room for the error of moving in steps, about 0.08 at this frame time.
    EXPECT_NEAR(w.y, 10 - 0.5f * 9.81f, 0.1f);
    // A world-space particle does not follow its emitter; a local one does.
    go_->transform()->SetPosition({5, 10, 0});
    EXPECT_NEAR(ps->WorldPosition(p).x, 0, 1e-4f);
    ps->simulationSpace = orbit::ParticleSpace::Local;
    // Removes the world-space particle, so that index 0 below is the one emitted in local space.
    ps->Clear();
    ps->gravityModifier = 0;
    ps->Emit(1);
    go_->transform()->SetPosition({-5, 10, 0});
    EXPECT_NEAR(ps->WorldPosition(ps->particles()[0]).x, -5, 1e-4f);
}

TEST_F(ParticleSystemTest, SizeAndColourFollowTheLife) {
    ParticleSystem* ps = Make();
    ps->startSize = 2;
    ps->sizeOverLife = {1, 0.5f};
    ps->startColor = {1, 1, 1, 1};
    ps->endColor = {1, 0, 0, 0};
    ps->startLifetime = 1;
    ps->Emit(1);
    Frames(30);
    const orbit::Particle& p = ps->particles()[0];
    // Half way through its life the size factor is midway between 1 and 0.5, so 2 x 0.75 = 1.5;
    // green and alpha, going from 1 to 0, stand at 0.5.
    EXPECT_NEAR(ps->SizeOf(p), 1.5f, 0.02f);
    EXPECT_NEAR(ps->ColorOf(p).g, 0.5f, 0.02f);
    EXPECT_NEAR(ps->ColorOf(p).a, 0.5f, 0.02f);
}

TEST_F(ParticleSystemTest, MaxParticlesCapsAndTurningOffClears) {
    ParticleSystem* ps = Make(true);
    ps->maxParticles = 10;
    ps->startLifetime = 10;
    ps->Emit(50);
    EXPECT_EQ(ps->particleCount(), 10);
    EXPECT_TRUE(ps->isPlaying()) << "plays on awake";
    // A pooled effect is turned off and on: it comes back empty and playing again.
    go_->SetActive(false);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
    go_->SetActive(true);
    EXPECT_TRUE(ps->isPlaying());
}

TEST_F(ParticleSystemTest, BurstListsReadFromSceneData) {
    ParticleSystem* ps = Make();
    std::string error;
    // The second entry leaves out its time, which then reads as 0, the start of the cycle.
    ASSERT_TRUE(orbit::FieldTraits<std::vector<orbit::ParticleBurst>>::FromText(
        ps->bursts, R"([{"time": 0.2, "count": 4}, {"count": 2}])", error))
        << error;
    ASSERT_EQ(ps->bursts.size(), 2u);
    EXPECT_EQ(ps->bursts[0].count, 4);
    EXPECT_FLOAT_EQ(ps->bursts[0].time, 0.2f);
    EXPECT_EQ(ps->bursts[1].time, 0.0f);
}

}  // namespace
