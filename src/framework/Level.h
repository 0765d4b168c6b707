#pragma once
// Level assets: small data assets loaded by path. An EX_Level names the template object that
// holds the level's whole track; the template is built from its track data when the asset loads.
//
// Level file (assets/Levels/Level_N.json):   { "LevelTemplate": "Tracks/Track_N" }
// Track file (assets/Tracks/Track_N.json):   one object description of the scene-data format
//                                            (see platform/core/SceneData.h).

#include <memory>
#include <string>

#include "platform/core/GameObject.h"

class Level {
public:
    virtual ~Level() = default;
    virtual void InitiliazeLevel() {}
};

class EX_Level : public Level {
public:
    orbit::Ref<orbit::GameObject> LevelTemplate;
    std::string path;  // the asset path it was loaded from

    // Spawns one copy of the template at the template's own pose, with no parent.
    void InitiliazeLevel() override;

    // Loads the asset at `path` ("Levels/Level_1"); nothing, with the reason in the log, when
    // the asset is missing or bad.
    static std::shared_ptr<EX_Level> Load(const std::string& path);
};
