#include "EngineFixture.h"
#include "platform/core/Layers.h"
#include "platform/core/Prefabs.h"
#include "platform/core/SceneData.h"

namespace orbit::testing {
namespace {

// Remembers the label it saw when it woke, to show that data arrives before Awake.
class WakeProbe : public Component {
    ORBIT_COMPONENT(WakeProbe)
public:
    std::string label = "default";
    std::string labelAtAwake;
    Ref<GameObject> target;
    void fields(FieldVisitor& v) override {
        v("label", label);
        v("target", target);
    }
    void Awake() override { labelAtAwake = label; }
};

class SceneDataTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Prefabs::Register("Probe", [](Transform* parent) {
            GameObject* go = GameObject::Create("Probe", parent);
            go->AddComponent<WakeProbe>()->label = "from prefab";
            GameObject::Create("Tip", go->transform());
            return go;
        });
    }
};

TEST_F(SceneDataTest, BuildsPrefabsWithOverridesBeforeTheyWake) {
    const auto desc = nlohmann::json::parse(R"({
        "name": "Track", "position": [0, 0, 5],
        "children": [
            { "prefab": "Probe", "name": "Gate A", "position": [1, 0, 10], "tag": "Finish",
              "layer": "Gem", "fields": { "WakeProbe": { "label": "A", "target": "./Tip" } } },
            { "name": "Plain", "scale": 2,
              "components": [ { "type": "WakeProbe", "fields": { "label": "plain" } } ] }
        ]})");
    GameObject* root = SceneData::Build(desc, nullptr, "test");
    ASSERT_NE(root, nullptr);
    GameObject* gate = GameObject::Find("Track/Gate A");
    ASSERT_NE(gate, nullptr);
    auto* probe = gate->GetComponent<WakeProbe>();
    EXPECT_EQ(probe->labelAtAwake, "A");
    EXPECT_EQ(probe->target.get(), gate->transform()->Find("Tip")->gameObject());
    EXPECT_EQ(gate->tag, "Finish");
    EXPECT_EQ(gate->layer, LayerMask::NameToLayer("Gem"));
    EXPECT_EQ(gate->transform()->position(), Vector3(1, 0, 15));
    auto* plain = GameObject::Find("Track/Plain")->GetComponent<WakeProbe>();
    EXPECT_EQ(plain->labelAtAwake, "plain");
    EXPECT_EQ(plain->transform()->localScale(), Vector3(2, 2, 2));
}

TEST_F(SceneDataTest, BadEntriesAreLoggedWithTheirPlaceAndTheRestIsBuilt) {
    const auto desc = nlohmann::json::parse(R"({
        "name": "Track",
        "children": [
            { "prefab": "NoSuchPrefab" },
            { "name": "Odd", "components": [ { "type": "NoSuchType" } ],
              "fields": { "Transform": { "localPosition": "up" } } },
            { "prefab": "Probe", "fields": { "WakeProbe": { "nope": 1, "label": 3 } } }
        ]})");
    ASSERT_NE(SceneData::Build(desc, nullptr, "Levels/Bad"), nullptr);
    EXPECT_TRUE(Log::Contains("no prefab named 'NoSuchPrefab'"));
    EXPECT_TRUE(Log::Contains("Levels/Bad:Odd: unknown component type 'NoSuchType'"));
    EXPECT_TRUE(Log::Contains("Levels/Bad:Odd:Transform.localPosition"));
    EXPECT_TRUE(Log::Contains("WakeProbe has no field 'nope'"));
    EXPECT_TRUE(Log::Contains("Levels/Bad:Probe:WakeProbe.label"));
    EXPECT_NE(GameObject::Find("Track/Probe"), nullptr);
}

}  // namespace
}  // namespace orbit::testing
