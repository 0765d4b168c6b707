/*
 * Exercises physics components as a scene would use them: copied, read from text, listed for an
 * editor, drawn as outlines and carried over a scene load. The tests build objects with the shared
 * scene helpers and then read the result back through component fields, the counts kept by
 * PhysicsWorld, a ray or recorded lines. The world belongs to the engine rather than to a test
 * object, so objects made earlier in a test stay in the counts and drawings until the engine is
 * reset or a scene is loaded.
 */
#include <gtest/gtest.h>

#include "platform/core/Layers.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsDebugDraw.h"
#include "platform/physics/PhysicsWorld.h"
#include "unit/physics/PhysicsTestScene.h"

namespace orbit::physics_test {
namespace {

class PhysicsComponentTest : public PhysicsTest {};

TEST_F(PhysicsComponentTest, ACopyTakesTheSceneSetValuesAndJoinsTheWorld) {
    GameObject* original = MakeBox("Part", {0, 0, 0}, {1, 2, 3}, true);
    original->GetComponent<BoxCollider>()->center = {0, 1, 0};
    auto* capsule = original->AddComponent<CapsuleCollider>();
    capsule->radius = 0.25f;
    capsule->height = 3;
    capsule->direction = CapsuleDirection::Z;
    // Kinematic and without gravity, which the copy has to repeat below.
    Rigidbody* rb = AddBody(original, true, false);
    rb->mass = 3;
    rb->constraints = RigidbodyConstraints::FreezeRotation | RigidbodyConstraints::FreezePositionY;

    GameObject* copy = Instantiate(original, Vector3(10, 0, 0), Quaternion(1, 0, 0, 0));

    auto* box = copy->GetComponent<BoxCollider>();
    EXPECT_TRUE(box->isTrigger);
    EXPECT_EQ(box->size, Vector3(1, 2, 3));
    EXPECT_EQ(box->center, Vector3(0, 1, 0));
    auto* capsuleCopy = copy->GetComponent<CapsuleCollider>();
    EXPECT_EQ(capsuleCopy->radius, 0.25f);
    EXPECT_EQ(capsuleCopy->height, 3.0f);
    EXPECT_EQ(capsuleCopy->direction, CapsuleDirection::Z);
    auto* body = copy->GetComponent<Rigidbody>();
    EXPECT_EQ(body->mass, 3.0f);
    EXPECT_TRUE(body->isKinematic);
    EXPECT_FALSE(body->useGravity);
    EXPECT_EQ(body->constraints, rb->constraints);
    // Two objects with two colliders and one body each.
    EXPECT_EQ(PhysicsWorld::Get().colliderCount(), 4u);
    EXPECT_EQ(PhysicsWorld::Get().bodyCount(), 2u);
    RaycastHit hit;
    // The ray runs along z at the copy's x of 10. With triggers ignored it passes the trigger box
    // and has to report the capsule, so the copied shape is in the world at its new place.
    ASSERT_TRUE(Physics::Raycast({10, 0, -10}, {0, 0, 1}, hit, 20, LayerMask::kEverything,
                                 QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider, capsuleCopy);
}

TEST_F(PhysicsComponentTest, ConstraintsReadAndPrintByName) {
    struct Case {
        const char* text;
        RigidbodyConstraints value;
        const char* printed;
    };
    using RC = RigidbodyConstraints;
    // Names may be split by commas or bars, even mixed in one text, and a plain number is taken as
    // the bit mask: 126 is 2+4+8+16+32+64. Printing uses one form whatever was read: three single
    // axes come back as their group name, and rotation comes before position.
    for (const Case& c :
         {Case{"None", RC::None, "None"},
          Case{"FreezeRotation", RC::FreezeRotation, "FreezeRotation"},
          Case{"FreezeRotationX, FreezeRotationY|FreezeRotationZ", RC::FreezeRotation,
               "FreezeRotation"},
          Case{"FreezePositionY | FreezeRotation", RC::FreezePositionY | RC::FreezeRotation,
               "FreezeRotation|FreezePositionY"},
          Case{"126", RC::FreezeAll, "FreezeAll"}}) {
        RigidbodyConstraints parsed = RC::None;
        std::string error;
        ASSERT_TRUE(FieldTraits<RC>::FromText(parsed, c.text, error)) << c.text << ": " << error;
        EXPECT_EQ(parsed, c.value) << c.text;
        EXPECT_EQ(FieldTraits<RC>::ToText(parsed), c.printed);
    }
    RigidbodyConstraints parsed = RC::None;
    std::string error;
    // A failed read has to name the word it did not know.
    EXPECT_FALSE(FieldTraits<RC>::FromText(parsed, "FreezeRotationW", error));
    EXPECT_NE(error.find("unknown rigid body constraint 'FreezeRotationW'"), std::string::npos);
    // JSON takes a list of names but refuses a bare number, unlike the text form above.
    EXPECT_TRUE(FieldTraits<RC>::FromJson(parsed, Json::array({"FreezePositionX"}), error));
    EXPECT_EQ(parsed, RC::FreezePositionX);
    EXPECT_FALSE(FieldTraits<RC>::FromJson(parsed, Json(1), error));
}

TEST_F(PhysicsComponentTest, FieldListsNameTheSceneSetValues) {
    GameObject* go = MakeBall("Ball", {0, 0, 0});
    Rigidbody* rb = AddBody(go, false, false);
    FieldCollector fields;
    rb->fields(fields);
    std::vector<std::string> names;
    for (const auto& f : fields.fields)
        names.push_back(f.name);
    for (const char* expected : {"mass", "useGravity", "isKinematic", "constraints"})
        EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end()) << expected;
    // The velocity is a property: written through the body.
    bool found = false;
    // Properties are kept apart from plain fields. Setting one from text has to reach the body, so
    // the value is read back through the component and not through the accessor.
    for (auto& [name, access] : fields.properties) {
        if (std::string(name) == "velocity") {
            std::string error;
            ASSERT_TRUE(access.setText("(1, 2, 3)", error)) << error;
            found = true;
        }
    }
    EXPECT_TRUE(found);
    EXPECT_EQ(rb->velocity(), Vector3(1, 2, 3));
}

// Keeps the lines it is given instead of drawing them. The list grows over successive draws until
// the test clears it.
class RecordingDraw : public PhysicsDebugDraw {
public:
    struct Line {
        Vector3 from, to;
        Color color;
    };
    std::vector<Line> lines;
    void DrawLine(const Vector3& from, const Vector3& to, const Color& color) override {
        lines.push_back({from, to, color});
    }
};

TEST_F(PhysicsComponentTest, DebugDrawOutlinesEachColliderInItsColour) {
    MakeBox("Crate", {1, 0, 0}, {2, 2, 2});
    RecordingDraw draw;
    Physics::DrawColliders(draw);
    // One line for each edge of a box.
    ASSERT_EQ(draw.lines.size(), 12u);
    for (const auto& line : draw.lines) {
        for (const Vector3& p : {line.from, line.to}) {
            // The crate is centred at x 1 with half size 1, so both ends of a line must be
            // corners, at x 0 or 2 and y and z -1 or 1.
            EXPECT_NEAR(std::abs(p.x - 1), 1.0f, 1e-4f);
            EXPECT_NEAR(std::abs(p.y), 1.0f, 1e-4f);
            EXPECT_NEAR(std::abs(p.z), 1.0f, 1e-4f);
        }
    }

    // Removes the crate, so that the first line recorded next belongs to the sensor.
    Engine::Get().Reset();
    MakeBall("Sensor", {0, 0, 0}, 0.5f, true);
    draw.lines.clear();
    Physics::DrawColliders(draw);
    ASSERT_FALSE(draw.lines.empty());
    // A trigger's outline has more green than red.
    EXPECT_GT(draw.lines.front().color.g, draw.lines.front().color.r);
}

TEST_F(PhysicsComponentTest, ObjectsKeptAcrossASceneLoadStayInTheWorld) {
    // The scene makes only the ball; whatever it lands on must have survived the load.
    Engine::Get().RegisterScene(90, [] { AddBody(MakeBall("Ball", {0, 3, 0})); });
    GameObject* ground = MakeBox("Ground", {0, -0.5f, 0}, {10, 1, 10});
    DontDestroyOnLoad(ground);
    // Not marked to be kept, so it goes with the old scene. Left behind, it would make the count
    // below 3.
    MakeBox("Scenery", {0, 5, 0}, {1, 1, 1});

    Engine::Get().LoadSceneNow(90);
    StepFrames(150);

    EXPECT_EQ(PhysicsWorld::Get().colliderCount(), 2u);
    GameObject* ball = GameObject::Find("Ball");
    ASSERT_NE(ball, nullptr);
    // The ground's top is at -0.5 + 0.5 = 0, so a ball of radius 0.5 rests at 0.5. Without the
    // kept ground it would fall past.
    EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.01f);
}

}  // namespace
}  // namespace orbit::physics_test
