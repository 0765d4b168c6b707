/*
 * Steps particles on the CPU: Simulate ages and moves the living ones, removes the expired, then
 * emits new ones from bursts and a steady rate. Play, Emit and the cycle all create particles
 * through EmitOne, which keeps the list within maxParticles. emitting_ says that new particles are
 * still coming, while playing_ stays true after emission ends until the last particle is gone.
 * Positions are held in the simulation space, so readers go through WorldPosition.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneList.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace orbit {
namespace {

constexpr float kGravity = 9.81f;
// Cycles handled in one step at most: a long hitch must not loop over thousands of cycles.
constexpr int kMaxCyclesPerStep = 4;
// Particles the list makes room for at its first growth.
constexpr size_t kBurstRoom = 64;

// Each system has its own random sequence, so effects never disturb the game's seeded one.
uint32_t NextSystemSeed() {
    // One counter serves all systems, so each takes the next step of it. The low bit is forced on
    // because zero marks an unseeded generator in Random01 and would also keep its shifts at zero
    // for good.
    static uint32_t counter = 0x9e3779b9u;
    counter = counter * 1664525u + 1013904223u;
    return counter | 1u;
}

}  // namespace

void to_json(Json& j, const ParticleBurst& b) {
    j = Json{{"time", b.time}, {"count", b.count}};
}

void from_json(const Json& j, ParticleBurst& b) {
    b.time = j.value("time", 0.0f);
    b.count = j.value("count", 10);
}

void ParticleSystem::fields(FieldVisitor& v) {
    v("playOnAwake", playOnAwake);
    v("looping", looping);
    v("duration", duration);
    v("startLifetime", startLifetime);
    v("startSpeed", startSpeed);
    v("startSize", startSize);
    v("variation", variation);
    v("sizeOverLife", sizeOverLife);
    v("startColor", startColor);
    v("endColor", endColor);
    v("gravityModifier", gravityModifier);
    v("simulationSpace", simulationSpace);
    v("emissionRate", emissionRate);
    v("bursts", bursts);
    v("maxParticles", maxParticles);
    v("shape", shape);
    v("shapeRadius", shapeRadius);
    v("shapeAngle", shapeAngle);
    v("blend", blend);
    v("texture", texture);
}

void ParticleSystem::methods(MethodVisitor& m) {
    m("Play", this, &ParticleSystem::Play);
    m("Clear", this, &ParticleSystem::Clear);
    m("Emit", this, &ParticleSystem::Emit);
}

float ParticleSystem::time() const {
    // A zero duration would make fmod return NaN. With a duration of 5 and 12 seconds elapsed, a
    // looping system reports 2 and a one-shot reports 5.
    if (duration <= 0)
        return 0.0f;
    return looping ? std::fmod(elapsed_, duration) : std::min(elapsed_, duration);
}

void ParticleSystem::Play() {
    // A system that has stopped emitting but still has living particles gets past this test: it
    // starts a new cycle and keeps those particles.
    if (playing_ && emitting_)
        return;
    playing_ = true;
    emitting_ = true;
    elapsed_ = 0;
    emitDebt_ = 0;
    // Bursts at time 0 go out at once, so a pooled effect shows on the frame it is played.
    FireBursts(-1.0f, 0.0f);
}

void ParticleSystem::Stop(bool clear) {
    emitting_ = false;
    if (clear)
        Clear();
    // With particles still alive playing_ stays true, and Simulate clears it once the last one has
    // expired.
    if (particles_.empty())
        playing_ = false;
}

void ParticleSystem::Clear() {
    particles_.clear();
}

void ParticleSystem::Emit(int count) {
    // Only as many as there is room for: a huge count must not spin through refused emissions.
    const int room = std::max(0, maxParticles) - int(particles_.size());
    // The room is measured once, before the list grows. A negative count or a full list emits
    // nothing.
    for (int i = 0; i < std::min(count, room); ++i)
        EmitOne();
}

// A xorshift generator, seeded at the first draw. The top 24 bits fit a float exactly, so the
// result lies in [0, 1) and is not rounded up to 1.
float ParticleSystem::Random01() {
    if (rng_ == 0)
        rng_ = NextSystemSeed();
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    return float(rng_ >> 8) / float(1u << 24);
}

void ParticleSystem::EmitOne() {
    if (int(particles_.size()) >= std::max(0, maxParticles))
        return;
    // Scales by a random factor between 1 - variation and 1 + variation: with a variation of 0.2,
    // a draw of 0.75 gives 1.1.
    auto vary = [&](float value) { return value * (1.0f + variation * (Random01() * 2 - 1)); };
    Particle p;
    Vector3 dir;
    Vector3 pos;
    if (shape == ParticleShape::Sphere) {
        // An even height z with an even angle spreads directions evenly over the sphere; picking
        // two even angles would crowd them at the poles.
        const float z = Random01() * 2 - 1, a = Random01() * Mathf::PI * 2;
        const float r = std::sqrt(std::max(0.0f, 1 - z * z));
        dir = {r * std::cos(a), r * std::sin(a), z};
        // The cube root fills the ball evenly, since volume grows with the cube of the radius: a
        // draw of 0.125 lands at half the radius.
        pos = dir * (shapeRadius * std::cbrt(Random01()));
    } else {
        const float a = Random01() * Mathf::PI * 2;
        // The square root does the same for a disc's area: a draw of 0.25 lands at half the
        // radius.
        const float spread = std::sqrt(Random01());
        const Vector2 disc{std::cos(a) * spread, std::sin(a) * spread};
        pos = {disc.x * shapeRadius, disc.y * shapeRadius, 0};
        // The clamp stops short of 90 degrees, where the tangent has no bound. A particle from the
        // disc's centre flies straight along +z, one from the rim at the full angle.
        const float tilt = std::tan(glm::radians(Mathf::Clamp(shapeAngle, 0.0f, 89.0f)));
        dir = glm::normalize(Vector3(disc.x * tilt, disc.y * tilt, 1.0f));
    }
    p.velocity = dir * vary(startSpeed);
    p.position = pos;
    // World particles are converted once, at birth, so later moves of the object leave them alone.
    if (simulationSpace == ParticleSpace::World) {
        p.position = transform()->TransformPoint(pos);
        p.velocity = transform()->TransformDirection(p.velocity);
    }
    // The lower bound keeps age / lifetime in SizeOf and ColorOf from dividing by zero.
    p.lifetime = std::max(0.001f, vary(startLifetime));
    p.size = std::max(0.0f, vary(startSize));
    // Room for a burst at once: a pooled effect that plays again then emits without allocating.
    if (particles_.size() == particles_.capacity()) {
        // The early return above guarantees that maxParticles is positive and larger than the list
        // here, so the cast is sound and the reserve makes real room.
        const size_t room = std::max<size_t>(kBurstRoom, 2 * particles_.capacity());
        particles_.reserve(std::min(room, size_t(maxParticles)));
    }
    particles_.push_back(p);
}

void ParticleSystem::Reserve() {
    particles_.reserve(std::min(kBurstRoom, size_t(std::max(0, maxParticles))));
}

// The range excludes `from` and includes `to`, so steps that share an end point fire a burst only
// once. A burst at time 0 needs a `from` below zero, hence the -1 used at the start of a cycle.
void ParticleSystem::FireBursts(float from, float to) {
    for (const ParticleBurst& b : bursts) {
        if (b.time > from && b.time <= to)
            Emit(b.count);
    }
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0)
        return;
    // Gravity points down in the world, so for Local particles it is turned into the object's
    // space at each step and follows the object's rotation.
    Vector3 gravity{0, -kGravity * gravityModifier, 0};
    if (simulationSpace == ParticleSpace::Local && gravityModifier != 0)
        gravity = transform()->InverseTransformDirection(gravity);
    for (Particle& p : particles_) {
        p.age += dt;
        // Velocity changes first and the move uses the new value: from rest, with a modifier of 1
        // and dt 0.1, a particle falls 0.0981 units.
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    // Expired particles go before emission, so their places are free for new ones in the same
    // step.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (emitting_) {
        const float before = elapsed_;
        elapsed_ += dt;
        if (duration > 0) {
            // Bursts fire as the cycle time passes them, once in every cycle when looping.
            const int firstCycle = int(std::floor(before / duration));
            int lastCycle = int(std::floor(elapsed_ / duration));
            if (!looping)
                lastCycle = std::min(lastCycle, 0);
            lastCycle = std::min(lastCycle, firstCycle + kMaxCyclesPerStep);
            for (int c = firstCycle; c <= lastCycle; ++c) {
                const float from = c == firstCycle ? before - c * duration : -1.0f;
                const float to = std::min(elapsed_ - c * duration, duration);
                FireBursts(from, to);
            }
        }
        // The fraction of a particle is carried over: at a rate of 24 and a dt of 1/16 the debt is
        // 1.5, so one goes out now and two in the next step.
        emitDebt_ += std::max(0.0f, emissionRate) * dt;
        const int whole = int(emitDebt_);
        emitDebt_ -= float(whole);
        Emit(whole);
        if (!looping && elapsed_ >= duration)
            emitting_ = false;
    }
    if (!emitting_ && particles_.empty())
        playing_ = false;
}

void ParticleSystem::OnEnable() {
    SceneList<ParticleSystem>::Add(this);
    // OnDisable has reset both flags, so Play does not return early when the object is enabled
    // again.
    if (playOnAwake)
        Play();
}

void ParticleSystem::OnDisable() {
    SceneList<ParticleSystem>::Remove(this);
    // A pooled effect comes back fresh, not with the last play's particles frozen in place.
    Stop(true);
    playing_ = false;
}

void ParticleSystem::Update() {
    Simulate(Time::deltaTime);
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
    return simulationSpace == ParticleSpace::World ? p.position
                                                   : transform()->TransformPoint(p.position);
}

float ParticleSystem::SizeOf(const Particle& p) const {
    const float t = Mathf::Clamp01(p.age / p.lifetime);
    return p.size * Mathf::Lerp(sizeOverLife.x, sizeOverLife.y, t);
}

Color ParticleSystem::ColorOf(const Particle& p) const {
    return Mathf::Lerp(startColor, endColor, Mathf::Clamp01(p.age / p.lifetime));
}

}  // namespace orbit
