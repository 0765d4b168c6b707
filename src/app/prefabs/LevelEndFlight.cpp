// The "LevelEnd" prefab: the level-end flight's LevelEnd on the root, whose origin stands 3 units
// behind the ship's launch column (the pickups rise at local z 3), and under it:
//   Planets/Pivot0 .. Pivot8/Planet   LevelEnd.Planets; each planet is its own model (size,
//                                     surface, rings, moons, see PlanetLooks.h); the target's
//                                     pivot is hung at (0, 510, 50) when the flight starts
//   OrbitPivot/OrbitPos               the orbit point, 26 units in front of the planet's centre;
//                                     the pivot turns to carry the ship round the planet
//   Stars                             a starfield round the planets (added light)
//   Templates/EndMoney                EndMoneyTemplate (switched off)
// and one sky per climb (LevelEnd.Skyboxes), its colours echoing the planet it leads to. The
// per-planet numbers (tints, brightness, fuel, money) are tuning in assets/Scene/Main.json.

#include <string>
#include <vector>

#include "app/BuildKit.h"
#include "app/prefabs/PlanetLooks.h"
#include "levelend/LevelEnd.h"
#include "platform/core/Prefabs.h"
#include "platform/render/Texture.h"

namespace {

using namespace orbit;
using kit::Glowing;
using kit::MeshPart;
using planetlooks::kPlanets;
using planetlooks::PlanetLook;

constexpr Vector3 kPlanetCentre{0, 510, 50};
constexpr float kOrbitRadius = 26;

Material Surface(const PlanetLook& look, int index) {
    // White under the texture, so the surface shows the texture's own two colours.
    Material m = Glowing(Color::white(), 0, std::string("Planet ") + look.name);
    m.SetEmission(look.surface * look.glow);
    m.SetMainTexture(
        look.banded ? kit::SharedTexture(&Texture::Stripes, 128, 7, look.surface, look.detail, true)
                    : kit::SharedTexture(&Texture::Noise, 128, 6 + float(index),
                                         uint32_t(11 + index), look.surface, look.detail));
    return m;
}

void AddRings(Transform* planet, const PlanetLook& look) {
    const Material ring = Glowing(look.detail, 0.5f, std::string("Ring ") + look.name);
    for (int i = 0; i < look.rings; ++i) {
        const float radius = look.radius * (1.55f + 0.3f * float(i));
        MeshPart("Ring" + std::to_string(i), planet,
                 kit::SharedMesh(&Mesh::Torus, radius, 0.9f, 64, 8), ring, {0, 0, 0},
                 {18, 0, 12 - 8 * float(i)}, {1, 0.08f, 1});
    }
}

void AddMoons(Transform* planet, const PlanetLook& look) {
    const Material moon = Glowing({0.75f, 0.75f, 0.8f, 1}, 0.15f, std::string("Moon ") + look.name);
    const Vector3 places[] = {{1.7f, 0.5f, -0.6f}, {-1.5f, -0.7f, -0.9f}, {0.3f, 1.45f, -0.8f}};
    for (int i = 0; i < look.moons; ++i) {
        const float size = look.radius * (0.16f + 0.05f * float(i));
        MeshPart("Moon" + std::to_string(i), planet, kit::SharedMesh(&Mesh::Sphere, 1.0f, 20, 10),
                 moon, places[i] * look.radius, {0, 0, 0}, Vector3(size));
    }
}

GameObject* BuildPlanet(int index, Transform* planets) {
    const PlanetLook& look = kPlanets[index];
    GameObject* pivot = GameObject::Create("Pivot" + std::to_string(index), planets);
    pivot->transform()->SetLocalPosition(kPlanetCentre);
    GameObject* planet = GameObject::Create("Planet", pivot->transform());
    planet->transform()->SetLocalEulerAngles({0, 0, -15});
    // Every planet and every moon is one unit sphere scaled to its size: nine planets' worth of
    // triangles would be a megabyte kept for the few seconds of the flight.
    MeshPart("Surface", planet->transform(), kit::SharedMesh(&Mesh::Sphere, 1.0f, 48, 24),
             Surface(look, index), {0, 0, 0}, {0, 0, 0}, Vector3(look.radius));
    AddRings(planet->transform(), look);
    AddMoons(planet->transform(), look);
    return planet;
}

// The sky of the climb toward planet `target`: deep space on top, the planet's colours low.
Material SkyToward(const PlanetLook& target) {
    const Color& s = target.surface;
    const Color& d = target.detail;
    return Material::Sky({0.02f, 0.02f, 0.06f, 1},
                         {0.35f + 0.5f * d.r, 0.35f + 0.5f * d.g, 0.35f + 0.5f * d.b, 1},
                         {0.2f + 0.4f * s.r, 0.2f + 0.4f * s.g, 0.25f + 0.4f * s.b, 1},
                         std::string("Sky to ") + target.name);
}

// Stars on a shell round the planets, in one mesh. Added light: lost in a bright sky near the
// ground, they come out as the sky darkens on the way up. A fixed pattern, so seeded runs keep
// their random sequence.
void AddStars(Transform* root) {
    std::vector<kit::BoxSpec> stars;
    uint32_t state = 2654435761u;
    const auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return float(state >> 8) / float(1u << 24);
    };
    while (stars.size() < 360) {
        const Vector3 d{next() * 2 - 1, next() * 2 - 1, next() * 2 - 1};
        const float length = glm::length(d);
        if (length < 0.2f || length > 1 || d.y / length < -0.35f)
            continue;
        const float size = 1.2f + 1.6f * next();
        stars.push_back({kPlanetCentre + d / length * (320 + 140 * next()), Vector3(size)});
    }
    Material light = kit::Unlit({0.85f, 0.9f, 1, 1}, "Stars");
    light.SetBlend(BlendMode::Additive);
    MeshPart("Stars", root, kit::MergedBoxes(stars, "Stars"), light);
}

GameObject* BuildLevelEnd(Transform* parent) {
    GameObject* root = GameObject::Create("LevelEnd", parent);
    auto* flight = root->AddComponent<LevelEnd>();

    GameObject* planets = GameObject::Create("Planets", root->transform());
    for (int i = 0; i < planetlooks::kPlanetCount; ++i) {
        flight->Planets.emplace_back(BuildPlanet(i, planets->transform()));
        if (i > 0)
            flight->Skyboxes.push_back(SkyToward(kPlanets[i]));
    }

    GameObject* pivot = GameObject::Create("OrbitPivot", root->transform());
    pivot->transform()->SetLocalPosition(kPlanetCentre);
    GameObject* orbitPos = GameObject::Create("OrbitPos", pivot->transform());
    orbitPos->transform()->SetLocalPosition({0, 0, -kOrbitRadius});
    flight->OrbitPos = orbitPos->transform();

    AddStars(root->transform());

    GameObject* templates = GameObject::Create("Templates", root->transform());
    templates->SetActive(false);
    flight->EndMoneyTemplate = Prefabs::Create("EndMoney", templates->transform());
    return root;
}

const bool kRegistered = [] {
    Prefabs::Register("LevelEnd", BuildLevelEnd);
    return true;
}();

}  // namespace
