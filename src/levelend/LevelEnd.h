#pragma once
// The level-end flight. For now it holds what the run reads of it: the launch point the ship is
// parked on at the finish, the fuel the current planet requires, the pickups' money and the
// sky brightness of each planet.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Transform.h"

class LevelEnd : public orbit::Component {
    ORBIT_COMPONENT(LevelEnd)
public:
    // The money of a planet's three level-end pickups.
    struct PlanetEndMoney {
        std::vector<float> Money;
        bool operator==(const PlanetEndMoney&) const = default;
    };

    orbit::Ref<orbit::Transform> PlayerPos;  // launch point of the climb
    std::vector<float> HSVList;  // per planet index: sky brightness at the ground, in percent
    std::vector<PlanetEndMoney> PlanetEndMoneyList;  // per planet index

    // The full tank of a ship whose fuel slot holds the planet's listed gem level. A planet
    // index past the end of the list uses its last entry (with a warning), an empty list 0.
    float reqFuel() const;

    void Awake() override;

    void fields(orbit::FieldVisitor& v) override;

private:
    std::vector<float> ReqFuelGemList;  // per planet index: fuel-slot gem level required
};

void to_json(orbit::Json& j, const LevelEnd::PlanetEndMoney& p);
void from_json(const orbit::Json& j, LevelEnd::PlanetEndMoney& p);

template <>
struct orbit::FieldTraits<LevelEnd::PlanetEndMoney>
    : orbit::JsonFieldTraits<LevelEnd::PlanetEndMoney> {
    static constexpr const char* name = "PlanetEndMoney";
};
