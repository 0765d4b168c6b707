#include "framework/EX_LevelManager.h"

#include "framework/DPManager.h"
#include "framework/Keys.h"
#include "framework/StoredList.h"
#include "platform/core/Assets.h"
#include "platform/core/Time.h"
#include "platform/store/Store.h"

void EX_LevelManager::Awake() {
    orbit::SettingsStore& store = orbit::Store::Current();
    currentLevelNumber = store.GetInt(Keys::Level);
    const std::string order = store.GetString(Keys::Levels, DPManager::Instance()->Levels);
    const std::vector<std::string> entries = StoredList::Split(order);
    levels.clear();
    levelCount = int(entries.size());
    orbit::Time::timeScale = 1;

    int index = currentLevelNumber;
    if (index >= levelCount) {
        index = orbit::Random::Range(0, levelCount);
        levelnumber = index;
    }
    if (auto level = LoadEntry(entries, index))
        levels.push_back(level);
    if (EX_Level* level = LoadLevel(0))
        level->InitiliazeLevel();
}

// An entry that names no loadable asset (the empty last entry of the default order, a missing
// or broken file) falls back to the first entry that loads, so a level is always played.
std::shared_ptr<EX_Level> EX_LevelManager::LoadEntry(const std::vector<std::string>& order,
                                                     int index) {
    const std::string wanted =
        levelsurl + (index >= 0 && index < int(order.size()) ? order[index] : "");
    if (auto level = EX_Level::Load(wanted)) {
        loadedPath_ = wanted;
        return level;
    }
    for (const std::string& entry : order) {
        const std::string path = levelsurl + entry;
        if (path == wanted || !orbit::Assets::Exists(path))
            continue;
        if (auto level = EX_Level::Load(path)) {
            orbit::Log::Warning("level " + std::to_string(currentLevelNumber) + ": '" + wanted +
                                "' is no level asset; playing '" + path + "' instead");
            loadedPath_ = path;
            return level;
        }
    }
    orbit::Log::Error("level " + std::to_string(currentLevelNumber) +
                      ": no entry of the level order names a level asset that loads");
    return nullptr;
}

void EX_LevelManager::fields(orbit::FieldVisitor& v) {
    v("currentLevelNumber", currentLevelNumber);
    v("levelCount", levelCount);
    v.Property<std::string>(
        "loadedLevelPath", [this] { return loadedPath_; }, [](const std::string&) {});
    v.Property<int>(
        "levelnumber", [this] { return levelnumber; }, [](int) {});
}

void EX_LevelManager::methods(orbit::MethodVisitor& m) {
    m("LevelCount", static_cast<LevelManager*>(this), &LevelManager::LevelCount);
    m("CurrentLevelIndex", static_cast<LevelManager*>(this), &LevelManager::CurrentLevelIndex);
    m("LevelCompleted", this, &EX_LevelManager::LevelCompleted);
}
