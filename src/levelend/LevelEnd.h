#pragma once
// The level-end flight: places the sky, the target planet and the three money pickups when it
// starts; while the ship climbs it burns fuel, keeps the bars and the sky up to date and eases
// the boost effects; it ends the flight when the fuel runs out (the win 2 s later) or when the
// ship reaches height 500 (the orbit, then the planet unlock and its panel).
//
// Per-planet lists are read at the stored planet index; past their last entry the last entry
// stays in force, so a player who has unlocked every planet keeps flying to the last one.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Material.h"

class LevelEnd : public orbit::Component {
    ORBIT_COMPONENT(LevelEnd)
public:
    // The money of a planet's three level-end pickups.
    struct PlanetEndMoney {
        std::vector<float> Money;
        bool operator==(const PlanetEndMoney&) const = default;
    };

    static constexpr float kArrivalHeight = 500;      // world height of arrival in orbit
    static constexpr float kBurnPerSecond = 0.0975f;  // share of reqFuel burnt per second

    orbit::Ref<orbit::Transform> PlayerPos;              // launch point of the climb
    std::vector<orbit::Ref<orbit::GameObject>> Planets;  // each under its own pivot
    std::vector<orbit::Material> Skyboxes;               // per planet index
    std::vector<orbit::Color> SkyboxColors;              // per planet index: tint at start
    std::vector<float> HSVList;  // per planet index: sky brightness at the ground, in percent
    bool completed = false;      // the planet was reached
    bool failed = false;         // the fuel ran out
    orbit::Ref<orbit::Transform> OrbitPos;  // the orbit point; its parent is the turning pivot
    std::vector<PlanetEndMoney> PlanetEndMoneyList;  // per planet index
    orbit::Ref<orbit::GameObject> EndMoneyTemplate;  // a pickup carrying EndMoney

    // The full tank of a ship whose fuel slot holds the planet's listed gem level.
    float reqFuel() const;

    void Awake() override;
    void Start() override;
    void Update() override;

    void fields(orbit::FieldVisitor& v) override;

private:
    bool boosting_ = false;  // a finger held the last climbing frame
    // Element (planet index + 1) of Planets, clamped to the list; nullptr when it is empty.
    orbit::GameObject* currentPlanet() const;
    float fuelDecreaseRate() const { return reqFuel() * kBurnPerSecond; }

    void SetSky();
    void PlacePlanet();
    void SpawnPickups();
    void Climb();
    void EaseEffects(float f, bool boost);
    void Fail();
    void Complete();
    void EnterOrbit();
    void Unlock();
    void EffectsOff();

    std::vector<float> ReqFuelGemList;  // per planet index: fuel-slot gem level required
};

void to_json(orbit::Json& j, const LevelEnd::PlanetEndMoney& p);
void from_json(const orbit::Json& j, LevelEnd::PlanetEndMoney& p);

template <>
struct orbit::FieldTraits<LevelEnd::PlanetEndMoney>
    : orbit::JsonFieldTraits<LevelEnd::PlanetEndMoney> {
    static constexpr const char* name = "PlanetEndMoney";
};
