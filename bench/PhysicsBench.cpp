// The physics step with a run's worth of contacts: 50 triggers and 200 bodies, some resting
// (asleep on the ground, a few inside triggers) and some moving in circles through triggers.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace {

using orbit::GameObject;
using orbit::Rigidbody;
using orbit::Vector3;

constexpr int kTriggers = 50;
constexpr int kBodies = 200;
constexpr float kCell = 6.0f;
constexpr float kCircle = 2.0f;
// One turn every two seconds.
constexpr float kTurnRate = 3.14159265f;

GameObject* Box(const Vector3& position, const Vector3& size, bool trigger) {
    GameObject* go = GameObject::Create("Box");
    go->transform()->SetPosition(position);
    auto* box = go->AddComponent<orbit::BoxCollider>();
    box->size = size;
    box->isTrigger = trigger;
    return go;
}

struct Mover {
    Rigidbody* body;
    float phase;
};

class Scene {
public:
    explicit Scene(int moving) {
        orbit::Engine::Get().Reset();
        Box({0, -0.5f, 0}, {200, 1, 200}, false);
        // Moving bodies circle around cell centres at z < 0, resting ones sit at z > 0.
        const int resting = kBodies - moving;
        for (int i = 0; i < moving; ++i) {
            const Vector3 centre = CellCentre(i, -1);
            GameObject* go = GameObject::Create("Mover");
            go->transform()->SetPosition(centre + Vector3(kCircle, 0.5f, 0));
            go->AddComponent<orbit::SphereCollider>()->radius = 0.5f;
            auto* rb = go->AddComponent<Rigidbody>();
            rb->useGravity = false;
            rb->constraints = orbit::RigidbodyConstraints::FreezePositionY;
            movers_.push_back({rb, float(i)});
        }
        for (int i = 0; i < resting; ++i) {
            GameObject* go = Box(CellCentre(i, 1) + Vector3(0, 0.5f, 0), {1, 1, 1}, false);
            go->AddComponent<Rigidbody>();
        }
        // Triggers on the circles of the movers, and over some of the resting bodies.
        for (int i = 0; i < kTriggers; ++i) {
            const bool onPath = moving > 0 && (resting == 0 || i % 3 != 0);
            const Vector3 at =
                onPath ? CellCentre(i % std::max(moving, 1), -1) + Vector3(0, 0.5f, kCircle)
                       : CellCentre(i % std::max(resting, 1), 1) + Vector3(0, 0.5f, 0);
            Box(at, {2, 2, 2}, true);
        }
        // Let the resting bodies settle and fall asleep.
        for (int i = 0; i < 200; ++i)
            Step();
    }
    ~Scene() { orbit::Engine::Get().Reset(); }

    // What a steering controller and the engine's fixed step do each 0.02 s.
    void Step() {
        time_ += orbit::Time::fixedDeltaTime;
        for (const Mover& m : movers_) {
            const float a = time_ * kTurnRate + m.phase;
            m.body->SetVelocity(kCircle * kTurnRate * Vector3(-std::sin(a), 0, std::cos(a)));
        }
        orbit::PhysicsWorld::Get().FixedStep();
    }

private:
    static Vector3 CellCentre(int index, int side) {
        const int row = index / 20;
        const int column = index % 20;
        return {(column - 9.5f) * kCell, 0, side * (row + 1) * kCell};
    }

    std::vector<Mover> movers_;
    float time_ = 0;
};

void BM_PhysicsStep(benchmark::State& state) {
    Scene scene(int(state.range(0)));
    double pairs = 0;
    for (auto _ : state) {
        scene.Step();
        pairs += double(orbit::PhysicsWorld::Get().triggerPairCount());
    }
    state.counters["movingBodies"] = double(state.range(0));
    state.counters["pairsPerStep"] = pairs / double(std::max<int64_t>(state.iterations(), 1));
}
// All resting, half moving, all moving.
BENCHMARK(BM_PhysicsStep)->Arg(0)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_SphereCast(benchmark::State& state) {
    Scene scene(100);
    orbit::RaycastHit hit;
    for (auto _ : state) {
        const bool found = orbit::Physics::SphereCast({0, 10, 12}, 0.2f, {0, -1, 0}, hit, 20);
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_SphereCast)->Unit(benchmark::kMicrosecond);

}  // namespace
