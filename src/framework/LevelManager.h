/*
 * Keeps a list of loaded levels and remembers the current one. Restart, next and random all go
 * through the virtual LoadLevel, so the range check sits in one place and an override affects them
 * too.
 */
#pragma once
// The level catalogue's general interface over a level asset type.

#include <memory>
#include <vector>

#include "framework/Singleton.h"
#include "platform/core/Random.h"

template <class TBase, class TLevel>
class LevelManager : public Singleton<TBase> {
public:
    std::vector<std::shared_ptr<TLevel>> levels;

    virtual TLevel* LoadLevel(int index) {
        // A rejected index leaves the current level and its index as they were.
        if (index < 0 || index >= int(levels.size())) {
            orbit::Log::Error("Invalid Level Index");
            return nullptr;
        }
        _currentLevelIndex = index;
        _currentLevel = levels[index];
        return _currentLevel.get();
    }
    int LevelCount() const { return int(levels.size()); }
    TLevel* LoadRandomLevel() { return LoadLevel(orbit::Random::Range(0, LevelCount())); }
    TLevel* RestartLevel() { return LoadLevel(_currentLevelIndex); }
    TLevel* NextLevel() {
        // With three levels, index 1 leads to 2, while index 2 logs the warning and wraps to 0.
        if (_currentLevelIndex < LevelCount() - 1)
            return LoadLevel(_currentLevelIndex + 1);
        orbit::Log::Warning("End Of Level Count");
        return LoadLevel(0);
    }
    TLevel* CurrentLevel() {
        if (!_currentLevel) {
            orbit::Log::Error("Level is null");
            return nullptr;
        }
        return _currentLevel.get();
    }
    int CurrentLevelIndex() const { return _currentLevelIndex; }

protected:
    // Shares ownership, so the current level survives a clearing of levels.
    std::shared_ptr<TLevel> _currentLevel;
    int _currentLevelIndex = 0;
};
