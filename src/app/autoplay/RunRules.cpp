// The autoplayer in the run. It looks ahead along the track and picks the lane position to
// steer for, by these rules, the first that applies:
//   1. the nearest of the next gate row and the next fuel gate (a fuel gate only while the tank
//      has room): the gate row's best gate (fire rate before range, a locked or walled gate at a
//      discount, a damage gate or a negative number last), or the fuel gate;
//   2. else the next standing planet, in line to shoot it, stepping aside when it comes close
//      (flying into it would sink it and give nothing);
//   3. else the middle of the lane, where the finish walls stand.
// Then, whatever it picked: a hazard ahead that the ship would meet there moves the aim to the
// nearest lane position clear of every hazard ahead.
// The finger steers as a player's does: small sideways drags from where it went down, lifted
// and put down again in the middle when it nears the screen's edge.

#include <algorithm>
#include <cmath>

#include "app/autoplay/Autoplay.h"
#include "director/EX_GameManager.h"
#include "framework/PlayerSettings.h"
#include "platform/core/Engine.h"
#include "platform/input/Screen.h"
#include "platform/physics/BoxCollider.h"
#include "runner/PlayerController.h"
#include "runner/PlayerStatManager.h"
#include "track/FuelGate.h"
#include "track/GateBehaviour.h"
#include "track/Obstacles.h"
#include "track/PlanetBehaviour.h"

namespace orbit::autoplay {
namespace {

constexpr float kLookAhead = 70;        // units of track ahead that it reads
constexpr float kHazardAhead = 20;      // hazards this near ahead are steered around
constexpr float kShipHalfWidth = 0.9f;  // half the ship's width, with a margin
constexpr float kPlanetDodge = 9;       // step aside from a standing planet this near
constexpr float kSteerGain = 6.0f;      // 1/s: how fast it closes on the aim
constexpr float kMaxSwipe = 1.5f;       // screen widths per second, the fastest swipe

bool Live(const Component& c) {
    const Collider* collider = c.GetComponent<Collider>();
    return c.gameObject()->activeInHierarchy() && collider && collider->enabled() &&
           collider->inWorld();
}

float GateWorth(const GateBehaviour& g) {
    if (g._gateType == GateBehaviour::GateTypes::Damage)
        return 0;
    float worth = g._gateValue * (g._gateType == GateBehaviour::GateTypes::FireRate ? 1.0f : 0.8f);
    if (worth <= 0)
        return worth - 1;
    if (g.isLockedGate)
        worth *= g._lockedGateValue <= 6 ? 0.6f : 0.2f;
    if (g.HasWall)
        worth *= g.WallHealth <= 3 ? 0.6f : 0.2f;
    return worth;
}

struct Span {
    float x0, x1, z0, z1;
};

// The hazard's box on the lane, from its collider's corners in the world.
Span HazardSpan(const Obstacles& o) {
    const Transform* t = o.transform();
    const BoxCollider* box = o.GetComponent<BoxCollider>();
    const Vector3 half = box ? box->size.get() * 0.5f : Vector3(0.5f);
    const Vector3 c = box ? box->center.get() : Vector3(0);
    Span s{1e9f, -1e9f, 1e9f, -1e9f};
    for (const float sx : {-1.0f, 1.0f}) {
        for (const float sz : {-1.0f, 1.0f}) {
            const Vector3 p = t->TransformPoint(c + Vector3(sx * half.x, 0, sz * half.z));
            s.x0 = std::min(s.x0, p.x);
            s.x1 = std::max(s.x1, p.x);
            s.z0 = std::min(s.z0, p.z);
            s.z1 = std::max(s.z1, p.z);
        }
    }
    return s;
}

}  // namespace

float Autoplay::RunTargetX() {
    const PlayerController* ship = FindObjectOfType<PlayerController>();
    const PlayerStatManager* stats = FindObjectOfType<PlayerStatManager>();
    if (!ship || !stats)
        return 0;
    const Vector3 at = ship->transform()->position();
    const float lane = ship->clampValue - kShipHalfWidth;

    // 1. The next gate row and the next fuel gate.
    const GateBehaviour* best = nullptr;
    float rowZ = 1e9f;
    for (const GateBehaviour* g : FindObjectsOfType<GateBehaviour>()) {
        const float z = g->transform()->position().z;
        if (!Live(*g) || z < at.z + 1 || z > at.z + kLookAhead)
            continue;
        if (z < rowZ - 1) {
            rowZ = z;
            best = g;
        } else if (std::abs(z - rowZ) <= 1 && GateWorth(*g) > GateWorth(*best)) {
            best = g;
        }
    }
    const FuelGate* fuel = nullptr;
    if (stats->CurrentShipFuel < stats->MaxShipFuel()) {
        for (const FuelGate* f : FindObjectsOfType<FuelGate>()) {
            const float z = f->transform()->position().z;
            if (Live(*f) && z > at.z + 1 && z < at.z + kLookAhead &&
                (!fuel || z < fuel->transform()->position().z))
                fuel = f;
        }
    }
    float aim = 0;
    bool aimed = false;
    if (fuel && (!best || fuel->transform()->position().z < rowZ)) {
        aim = fuel->transform()->position().x;
        aimed = true;
    } else if (best) {
        // A new row: a fresh small offset, as no player hits the middle every time.
        if (std::abs(rowZ - aimRowZ_) > 1) {
            aimRowZ_ = rowZ;
            aimJitter_ = std::uniform_real_distribution<float>(-0.2f, 0.2f)(random_);
        }
        aim = best->transform()->position().x + aimJitter_;
        aimed = true;
    }
    // 2. A standing planet.
    if (!aimed) {
        const PlanetBehaviour* planet = nullptr;
        for (const PlanetBehaviour* p : FindObjectsOfType<PlanetBehaviour>()) {
            const float z = p->transform()->position().z;
            if (Live(*p) && z > at.z && z < at.z + kLookAhead &&
                (!planet || z < planet->transform()->position().z))
                planet = p;
        }
        if (planet) {
            const Vector3 p = planet->transform()->position();
            aim = p.x;
            if (p.z - at.z < kPlanetDodge)
                aim = p.x > 0 ? p.x - 2.6f : p.x + 2.6f;
        }
    }
    aim = std::clamp(aim, -lane, lane);

    // Hazards ahead: the clear lane position nearest the aim.
    std::vector<Span> hazards;
    for (const Obstacles* o : FindObjectsOfType<Obstacles>()) {
        if (!Live(*o))
            continue;
        const Span s = HazardSpan(*o);
        if (s.z1 > at.z - 0.5f && s.z0 < at.z + kHazardAhead)
            hazards.push_back(s);
    }
    auto clear = [&](float x) {
        for (const Span& s : hazards) {
            if (x + kShipHalfWidth > s.x0 && x - kShipHalfWidth < s.x1)
                return false;
        }
        return true;
    };
    if (!clear(aim)) {
        float bestX = aim, bestD = 1e9f;
        for (float x = -lane; x <= lane + 1e-3f; x += 0.25f) {
            if (clear(x) && std::abs(x - aim) < bestD) {
                bestD = std::abs(x - aim);
                bestX = x;
            }
        }
        aim = bestX;
    }
    return aim;
}

void Autoplay::Run(float dt) {
    Steer(RunTargetX(), dt);
}

void Autoplay::Steer(float targetX, float dt) {
    const PlayerController* ship = FindObjectOfType<PlayerController>();
    if (!ship)
        return;
    const float width = float(Screen::width());
    const Vector2 centre{width * 0.5f, float(Screen::height()) * 0.4f};
    if (!fingerDown_) {
        FingerDown(centre);
        return;
    }
    // The sideways velocity the ship takes is finger pixels a frame times the sensitivity
    // squared (and the player's setting).
    const float s = std::max(ship->currentSpeedSideways, 1e-4f);
    const float sensitivity = std::max(PlayerSettings::SteerSensitivity(), 1e-3f);
    const float wanted = (targetX - ship->transform()->position().x) * kSteerGain;
    const float limit = kMaxSwipe * width * dt;
    const float dx = std::clamp(wanted / (s * s * sensitivity), -limit, limit);
    if (finger_.x + dx < width * 0.05f || finger_.x + dx > width * 0.95f) {
        FingerUp();
        return;
    }
    FingerMove({finger_.x + dx, finger_.y});
}

}  // namespace orbit::autoplay
