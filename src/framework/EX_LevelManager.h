#pragma once
// Picks the level to play from the stored level number and the level order, loads its asset
// and spawns its track, once when the scene is created. A stored order that names nothing loadable
// falls back to the scene's order, then to the built-in one.

#include <string>

#include "framework/Level.h"
#include "framework/LevelManager.h"

class EX_LevelManager : public LevelManager<EX_LevelManager, EX_Level> {
    ORBIT_COMPONENT(EX_LevelManager)
public:
    int currentLevelNumber = 0;  // 0-based, read from "level" at creation
    int levelCount = 0;          // entries of the level order, empty ones included

    void Awake() override;
    EX_Level* LoadLevel(int index) override { return LevelManager::LoadLevel(index); }
    void LevelCompleted() {}

    // The asset path chosen for the level (for the console and tests).
    const std::string& loadedLevelPath() const { return loadedPath_; }
    // False when no level order named a level that loads: there is no track to play.
    bool hasLevel() const { return !levels.empty(); }

    void fields(orbit::FieldVisitor& v) override;
    void methods(orbit::MethodVisitor& m) override;

private:
    std::shared_ptr<EX_Level> LoadFrom(const std::vector<std::string>& order);

    int levelnumber = 0;
    std::string levelsurl = "Levels/Level_";
    std::string loadedPath_;
};
