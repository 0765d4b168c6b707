#include "scene/PrefabFixture.h"

#include <fstream>

#include "platform/core/Log.h"
#include "platform/core/SceneData.h"

namespace scenetest {

using namespace orbit;

GameObject* BuildPrefab(const std::string& prefab, const Vector3& at, const Json& fields,
                        Transform* parent) {
    Json desc = {{"prefab", prefab}, {"position", {at.x, at.y, at.z}}};
    if (!fields.is_null())
        desc["fields"] = fields;
    // A misspelt field would otherwise leave the prefab's default in place and the test would
    // check the wrong thing: every error the build logs fails the test.
    const int sink = Log::AddSink([&prefab](const LogLine& line) {
        if (line.level == LogLevel::Error)
            ADD_FAILURE() << "building prefab '" << prefab << "': " << line.text;
    });
    GameObject* go = SceneData::Build(desc, parent, "test prefab " + prefab);
    Log::RemoveSink(sink);
    if (!go)
        ADD_FAILURE() << "prefab '" << prefab << "' was not built";
    return go;
}

Json ShippedTuning(const std::string& type, const std::string& field) {
    const std::string path = std::string(ORBIT_TEST_ASSETS) + "/Scene/Main.json";
    std::ifstream in(path);
    const Json tuning = Json::parse(in, nullptr, false);
    if (tuning.is_discarded() || !tuning.contains(type) || !tuning[type].contains(field)) {
        ADD_FAILURE() << path << " has no " << type << "." << field;
        return {};
    }
    return tuning[type][field];
}

}  // namespace scenetest
