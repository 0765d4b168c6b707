#include "levelend/LevelEnd.h"

#include "director/EX_GameManager.h"
#include "framework/Keys.h"
#include "platform/store/Store.h"
#include "runner/PlayerStatManager.h"

float LevelEnd::reqFuel() const {
    if (ReqFuelGemList.empty()) {
        orbit::Log::Warning("[LevelEnd] ReqFuelGemList is empty; no fuel is required");
        return 0.0f;
    }
    const int planet = orbit::Store::Current().GetInt(Keys::PlanetIndex, Keys::PlanetIndexDefault);
    int index = planet;
    if (index < 0 || index >= int(ReqFuelGemList.size())) {
        // Past the last planet the last one's requirement stays in force.
        index = index < 0 ? 0 : int(ReqFuelGemList.size()) - 1;
    }
    const PlayerStatManager* stats = PlayerStatManager::Instance();
    return ReqFuelGemList[index] * stats->FuelIncreaseRate + stats->FuelStartValue;
}

void LevelEnd::Awake() {
    // Set at creation, before any start-up step, so the director's first fuel bar can read it.
    EX_GameManager::Instance()->levelEnd = this;
}

void LevelEnd::fields(orbit::FieldVisitor& v) {
    v("PlayerPos", PlayerPos);
    v("HSVList", HSVList);
    v("ReqFuelGemList", ReqFuelGemList);
    v("PlanetEndMoneyList", PlanetEndMoneyList);
    v.Property<float>(
        "reqFuel", [this] { return reqFuel(); }, [](float) {});
}

void to_json(orbit::Json& j, const LevelEnd::PlanetEndMoney& p) {
    j = orbit::Json{{"Money", p.Money}};
}

void from_json(const orbit::Json& j, LevelEnd::PlanetEndMoney& p) {
    if (j.is_array()) {
        p.Money = j.get<std::vector<float>>();
        return;
    }
    p.Money = j.at("Money").get<std::vector<float>>();
}
