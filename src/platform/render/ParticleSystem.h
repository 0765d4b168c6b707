#pragma once
// A particle emitter, simulated on the CPU in the component's own Update (scaled time), so it
// runs the same with or without a window; the renderer only draws what it holds. Particles are
// camera-facing soft dots whose size and colour move from their start to their end values over
// their life. In Local space they move with the object; in World space they stay where they
// were emitted. Shapes emit along the object's +z (a cone) or in every direction (a sphere).

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"

namespace orbit {

enum class ParticleSpace { Local, World };
enum class ParticleShape { Cone, Sphere };

struct ParticleBurst {
    float time = 0.0f;  // seconds into each cycle of `duration`
    int count = 10;
};
void to_json(Json& j, const ParticleBurst& b);
void from_json(const Json& j, ParticleBurst& b);
template <>
struct FieldTraits<ParticleBurst> : JsonFieldTraits<ParticleBurst> {};

struct Particle {
    Vector3 position{0, 0, 0};  // in the system's simulation space
    Vector3 velocity{0, 0, 0};
    float age = 0.0f;
    float lifetime = 1.0f;
    float size = 1.0f;  // at birth, before sizeOverLife
};

}  // namespace orbit

ORBIT_ENUM_NAMES(orbit::ParticleSpace, "Local", "World");
ORBIT_ENUM_NAMES(orbit::ParticleShape, "Cone", "Sphere");

namespace orbit {

class ParticleSystem : public Component {
    ORBIT_COMPONENT(ParticleSystem)
public:
    void fields(FieldVisitor& v) override;
    void methods(MethodVisitor& m) override;

    bool playOnAwake = true;
    bool looping = true;
    float duration = 5.0f;  // seconds of one emission cycle
    float startLifetime = 1.0f;
    float startSpeed = 5.0f;  // units per second
    float startSize = 0.5f;   // world units across
    // Each particle's lifetime, speed and size vary by up to this fraction either way.
    float variation = 0.0f;
    Vector2 sizeOverLife{1, 1};  // size multiplier at birth and at death
    Color startColor = Color::white();
    Color endColor = Color::white();
    float gravityModifier = 0.0f;  // times 9.81 units per second² downward
    ParticleSpace simulationSpace = ParticleSpace::Local;
    float emissionRate = 10.0f;  // particles per second while playing
    std::vector<ParticleBurst> bursts;
    int maxParticles = 1000;
    ParticleShape shape = ParticleShape::Cone;
    float shapeRadius = 0.25f;
    float shapeAngle = 25.0f;  // degrees from +z, for the cone
    BlendMode blend = BlendMode::Alpha;
    Texture texture;  // empty: a soft round dot

    // Starts emitting from the beginning of a cycle; does nothing while already playing.
    void Play();
    // Stops emitting; living particles fade out on their own unless `clear`.
    void Stop(bool clear = false);
    void Clear();
    // Emits `count` particles at once, playing or not.
    void Emit(int count);
    // Advances by `dt` seconds (Update calls it with the frame's scaled time).
    void Simulate(float dt);

    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    int particleCount() const { return int(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Seconds since Play, within the current cycle.
    float time() const;
    Vector3 WorldPosition(const Particle& p) const;
    float SizeOf(const Particle& p) const;
    Color ColorOf(const Particle& p) const;

    // Room for a burst, as the first emission would make.
    void Reserve() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void EmitOne();
    void FireBursts(float from, float to);
    float Random01();

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool emitting_ = false;
    float elapsed_ = 0.0f;  // seconds since Play
    float emitDebt_ = 0.0f;
    uint32_t rng_ = 0;
};

}  // namespace orbit
