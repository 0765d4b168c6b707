/*
 * Builds the store keys that contain an index or an upgrade ID, such as "Money2Collected" for
 * index 2.
 */
#include "framework/Keys.h"

namespace Keys {

std::string MoneyCollectedKey(int index) {
    return "Money" + std::to_string(index) + "Collected";
}

std::string IncLevelKey(std::string_view id) {
    return "Inc" + std::string(id) + "Level";
}

std::string IncCostKey(std::string_view id) {
    return "Inc" + std::string(id) + "Cost";
}

}  // namespace Keys
