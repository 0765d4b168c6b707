/*
 * Feeds JSON descriptions to SceneData::Build and checks both the objects that come out and the
 * messages in the captured log. The fixture registers a small prefab, and probe components record
 * what the loader did to them. The third argument of Build names the source and begins the place
 * given in the messages, so the tests can match where an error was found. Bad input must cost only
 * the entry it sits in: Build still returns the root and the good siblings exist.
 */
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
    // Differs from every label set by the prefab or the JSON, so a value of "default" in
    // labelAtAwake would mean that Awake ran before any data arrived.
    std::string label = "default";
    std::string labelAtAwake;
    Ref<GameObject> target;
    void fields(FieldVisitor& v) override {
        v("label", label);
        v("target", target);
    }
    void Awake() override { labelAtAwake = label; }
};

// A component a hostile file can add.
class KindProbe : public Component {
    // A component type that exists, so the row giving "components" as an object fails for its
    // shape and not for an unknown type.
    ORBIT_COMPONENT(KindProbe)
public:
    int count = 4;
    void fields(FieldVisitor& v) override { v("count", count); }
};

class SceneDataTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The prefab writes its own label, which an override has to beat, and adds a child for
        // "./Tip" to find.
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
    // The prefab wrote "from prefab" first, so "A" here shows that Awake was held back until the
    // overrides were in.
    EXPECT_EQ(probe->labelAtAwake, "A");
    // The path is resolved from the object that carries the component, which gives this instance's
    // own child.
    EXPECT_EQ(probe->target.get(), gate->transform()->Find("Tip")->gameObject());
    EXPECT_EQ(gate->tag, "Finish");
    EXPECT_EQ(gate->layer, LayerMask::NameToLayer("Gem"));
    // The position in the data is local: (1, 0, 10) under a parent at (0, 0, 5) gives (1, 0, 15)
    // in the world.
    EXPECT_EQ(gate->transform()->position(), Vector3(1, 0, 15));
    auto* plain = GameObject::Find("Track/Plain")->GetComponent<WakeProbe>();
    EXPECT_EQ(plain->labelAtAwake, "plain");
    // A single number for scale is spread over all three axes.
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
    // No name is given for this entry, so it keeps the prefab's. Its two bad fields are skipped
    // without losing the object.
    EXPECT_NE(GameObject::Find("Track/Probe"), nullptr);
}

TEST_F(SceneDataTest, WrongTypesAndRangesAreNamedAndTheRestOfTheObjectIsBuilt) {
    struct Case {
        const char* desc;  // one child of the track
        const char* logged;
    };
    // The logged place grows as more is known: "Bad.name" before the object has a name,
    // "Bad:A.active" after. A bad prefab is reported without the name even though "P" is given.
    // 1e300 is valid JSON but too large for a float, and 18446744073709551615 is the largest
    // unsigned 64-bit number, which would turn into -1 if narrowed to a signed integer.
    const Case cases[] = {
        {R"({"name": 5, "position": [1, 0, 0]})", "Bad.name: expected a string, not 5"},
        {R"({"name": "P", "prefab": 7})", "Bad.prefab: expected a string, not 7"},
        {R"({"name": "A", "active": "yes"})", "Bad:A.active: expected true or false"},
        {R"({"name": "C", "components": [5, {"type": 3}]})", "Bad:C.components: expected {"},
        {R"({"name": "C", "components": {"type": "KindProbe"}})",
         "Bad:C.components: expected a list"},
        {R"({"name": "K", "children": 3})", "Bad:K.children: expected a list"},
        {R"({"name": "F", "fields": [1]})", "Bad:F.fields: expected"},
        {R"({"name": "V", "position": [1e300, 0, 0]})", "Bad:V.position"},
        {R"({"name": "S", "scale": 1e300})", "Bad:S.scale"},
        {R"({"name": "L", "layer": 18446744073709551615})", "Bad:L: unknown layer"},
        {R"({"name": "Q", "components": [{"type": "ObjectPool", "fields": {"objectsToPool":
            [{"objectToPool": "Track/Kept", "poolSize": "x"}]}}]})",
         "poolSize: expected a whole number from 0 to 10000, not \"x\""},
    };
    for (const Case& c : cases) {
        // Each row starts from an empty engine and log; otherwise a "Track/Kept" or a message left
        // by an earlier row could satisfy the checks.
        Engine::Get().Reset();
        Log::ClearCapture();
        auto desc = nlohmann::json::parse(R"({"name": "Track", "children": [{"name": "Kept"}]})");
        // The bad child goes in after "Kept", which is also the object that the ObjectPool row
        // refers to by path.
        desc["children"].push_back(nlohmann::json::parse(c.desc));
        GameObject* root = SceneData::Build(desc, nullptr, "Bad");
        ASSERT_NE(root, nullptr) << c.desc;
        EXPECT_TRUE(Log::Contains(c.logged))
            << c.desc
            << " logged: " << (Log::Captured().empty() ? "nothing" : Log::Captured()[0].text);
        EXPECT_NE(GameObject::Find("Track/Kept"), nullptr) << c.desc;
    }
}

TEST_F(SceneDataTest, NestingPastTheDepthLimitIsCutWithOneMessage) {
    // Deep enough to overflow the stack of a recursion without a limit.
    nlohmann::json desc = {{"name", "Leaf"}};
    // Each pass wraps the previous value in a new parent, giving 20000 "N" objects around one
    // "Leaf". Moving the value avoids copying the whole tree on every pass.
    for (int i = 0; i < 20000; ++i)
        desc = {{"name", "N"}, {"children", nlohmann::json::array({std::move(desc)})}};
    ASSERT_NE(SceneData::Build(desc, nullptr, "Deep"), nullptr);
    // The branch is cut once at the limit, so there is one message and not one for each dropped
    // level.
    EXPECT_EQ(Log::Count("Deep: objects are nested more than 64 deep"), 1);
    EXPECT_NE(GameObject::Find("N/N/N/N"), nullptr);
}

}  // namespace
}  // namespace orbit::testing
