/*
 * Chooses one level when the component awakes and puts its track into the scene. Awake reads the
 * stored level number, gathers two or three level orders and hands each distinct one to LoadFrom
 * until an asset loads. That asset becomes the sole entry of levels, so the inherited LoadLevel is
 * called with 0 and not with the level number. LoadFrom reads currentLevelNumber, which therefore
 * has to be set before the search starts.
 */
#include "framework/EX_LevelManager.h"

#include "framework/DPManager.h"
#include "framework/Keys.h"
#include "framework/LevelNumber.h"
#include "framework/StoredList.h"
#include "platform/core/Assets.h"
#include "platform/core/Time.h"
#include "platform/store/Store.h"

void EX_LevelManager::Awake() {
    orbit::SettingsStore& store = orbit::Store::Current();
    currentLevelNumber = LevelNumber::Read();
    levels.clear();
    orbit::Time::timeScale = 1;

    // A stored order that names nothing playable must not leave the player on an empty track:
    // the order the scene sets comes next, then the built-in one.
    struct Source {
        std::string name;
        std::string order;
    };
    std::vector<Source> sources;
    if (store.HasKey(Keys::Levels))
        sources.push_back({"the stored level order", store.GetString(Keys::Levels, "")});
    sources.push_back({"the scene's level order", DPManager::Instance()->Levels});
    sources.push_back({"the built-in level order", DPManager::DefaultLevels});

    for (size_t i = 0; i < sources.size(); ++i) {
        const std::vector<std::string> entries = StoredList::Split(sources[i].order);
        // Counts the preferred order up front, so levelCount still describes it when no source
        // loads; a later source that succeeds replaces the count with its own.
        if (i == 0)
            levelCount = int(entries.size());
        bool tried = false;
        // An order with the same text as an earlier one would fail in the same way, as when the
        // scene keeps DefaultLevels, so it is passed over without a second round of loads and log
        // lines.
        for (size_t j = 0; j < i; ++j)
            tried = tried || sources[j].order == sources[i].order;
        if (tried)
            continue;
        if (i > 0) {
            orbit::Log::Warning("level " + std::to_string(currentLevelNumber) + ": trying " +
                                sources[i].name);
        }
        if (auto level = LoadFrom(entries)) {
            levelCount = int(entries.size());
            levels.push_back(level);
            break;
        }
    }
    if (levels.empty()) {
        orbit::Log::Error("level " + std::to_string(currentLevelNumber) +
                          ": no level order names a level asset that loads; the game has no "
                          "track to play (check assets/Levels and the stored \"levels\")");
        return;
    }
    if (EX_Level* level = LoadLevel(0))
        level->InitiliazeLevel();
}

// The entry for the level number (drawn at random past the end of the order); an entry that
// names no loadable asset (the empty last entry of the default order, a missing or broken file)
// falls back to the first entry that loads.
std::shared_ptr<EX_Level> EX_LevelManager::LoadFrom(const std::vector<std::string>& order) {
    int index = currentLevelNumber;
    // With the default order, number 80 is the empty last entry, so the path is just
    // "Levels/Level_" and the fallback loop takes over; from 81 on the index is drawn at random.
    // levelnumber records that draw and otherwise keeps its value.
    if (index >= int(order.size())) {
        index = orbit::Random::Range(0, int(order.size()));
        levelnumber = index;
    }
    const std::string wanted = levelsurl + order[size_t(index)];
    if (auto level = EX_Level::Load(wanted)) {
        loadedPath_ = wanted;
        return level;
    }
    for (const std::string& entry : order) {
        const std::string path = levelsurl + entry;
        // The wanted path has already failed, and the order may repeat it many times. Testing for
        // existence first keeps absent files from each logging a load error.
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
    // This property and the two after it have setters that do nothing, so a visitor can read them
    // but not change them.
    v.Property<std::string>(
        "loadedLevelPath", [this] { return loadedPath_; }, [](const std::string&) {});
    v.Property<int>(
        "levelnumber", [this] { return levelnumber; }, [](int) {});
    v.Property<bool>(
        "hasLevel", [this] { return hasLevel(); }, [](bool) {});
}

void EX_LevelManager::methods(orbit::MethodVisitor& m) {
    // The casts match the object to the class of the member pointers, which belong to the
    // LevelManager base.
    m("LevelCount", static_cast<LevelManager*>(this), &LevelManager::LevelCount);
    m("CurrentLevelIndex", static_cast<LevelManager*>(this), &LevelManager::CurrentLevelIndex);
    m("LevelCompleted", this, &EX_LevelManager::LevelCompleted);
}
