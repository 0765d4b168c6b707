/*
 * Checks how Singleton finds or creates its instance across scene loads and after quitting, and
 * checks the angle and pointer helpers in AngleMath. One test manager is absent from scene 0 and
 * so is created on demand; the other is built by the scene on "Camera Rig" and so is found there.
 * The engine and each manager's shutdown state outlive a test, so the fixture resets them around
 * every one.
 */
#include <gtest/gtest.h>

#include "framework/AngleMath.h"
#include "framework/Singleton.h"
#include "platform/input/Input.h"

// Test managers in the global namespace, like the game's own.
class TestClockManager : public Singleton<TestClockManager> {
    ORBIT_COMPONENT(TestClockManager)
public:
    void Awake() override { ++awakeCount; }
    int awakeCount = 0;
};

class TestSceneManager : public Singleton<TestSceneManager> {
    ORBIT_COMPONENT(TestSceneManager)
};

namespace {

using orbit::Engine;
using orbit::GameObject;

class SingletonTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Get().Reset();
        orbit::Log::ClearCapture();
        // The scene builder holds a pointer to this fixture, so scene 0 may be loaded only while
        // the test is running.
        Engine::Get().RegisterScene(0, [this] {
            if (sceneHasManager)
                GameObject::Create("Camera Rig")->AddComponent<TestSceneManager>();
        });
    }
    void TearDown() override {
        Engine::Get().Reset();
        // After Quit, Instance() gives null. That state is kept for each manager type, so each has
        // to be reset or later tests would get null too.
        TestClockManager::ResetShutdownForTests();
        TestSceneManager::ResetShutdownForTests();
    }
    bool sceneHasManager = true;
};

TEST_F(SingletonTest, CreatesANamedSurvivorWhenTheSceneHasNone) {
    Engine::Get().LoadSceneNow(0);
    TestClockManager* first = TestClockManager::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject()->name, "TestClockManager (Singleton)");
    EXPECT_EQ(first->awakeCount, 1);  // the creation step ran at once
    EXPECT_EQ(TestClockManager::Instance(), first);
    Engine::Get().LoadSceneNow(0);
    // The same pointer after a reload shows that the created object does not belong to the scene
    // and is not destroyed with it.
    EXPECT_EQ(TestClockManager::Instance(), first);
}

TEST_F(SingletonTest, FindsTheSceneInstanceAndTheNewOneAfterAReload) {
    Engine::Get().LoadSceneNow(0);
    TestSceneManager* first = TestSceneManager::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject()->name, "Camera Rig");
    const size_t objects = Engine::Get().objectCount();
    TestSceneManager::Instance();
    EXPECT_EQ(Engine::Get().objectCount(), objects);  // nothing created

    // The handle is taken before the reload because the raw pointer dangles afterwards. Comparing
    // addresses would prove nothing, as the new manager may land where the old one was.
    orbit::Ref<TestSceneManager> old(first);
    Engine::Get().LoadSceneNow(0);
    EXPECT_FALSE(old);
    TestSceneManager* second = TestSceneManager::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->gameObject()->name, "Camera Rig");
}

TEST_F(SingletonTest, AfterQuitReturnsNullWithTheWarning) {
    Engine::Get().LoadSceneNow(0);
    // An instance exists before quitting, so the nulls below come from Quit and not from an empty
    // scene.
    ASSERT_NE(TestSceneManager::Instance(), nullptr);
    Engine::Get().Quit();
    EXPECT_EQ(TestSceneManager::Instance(), nullptr);
    EXPECT_EQ(TestSceneManager::Instance(), nullptr);
    // Two calls give two warnings: the message is repeated on every call, not logged once.
    EXPECT_EQ(orbit::Log::Count(
                  "[Singleton] Instance 'TestSceneManager' already destroyed. Returning null."),
              2);
}

TEST(AngleMathTest, ConvertAngle) {
    // Only angles above 180 are moved, by taking off 360: 181 becomes -179. Negative input is left
    // as it is, so -190 stays -190.
    const std::pair<float, float> cases[] = {
        {180, 180}, {181, -179}, {359, -1}, {-190, -190}, {0, 0}};
    for (auto [in, out] : cases)
        EXPECT_FLOAT_EQ(AngleMath::ConvertAngle(in), out) << in;
}

TEST(AngleMathTest, ClampAngle) {
    struct Case {
        float angle, min, max, expected;
    };
    // The angle is compared as a signed value and the result is given back in 0 to 360. So 300
    // counts as -60, is raised to -30 and returns as 330, while -10 is within the limits and
    // returns as 350.
    const Case cases[] = {{350, -30, 30, 350}, {40, -30, 30, 30}, {300, -30, 30, 330},
                          {-10, -30, 30, 350}, {30, -30, 30, 30}, {10, 0, 90, 10},
                          {100, 0, 90, 90},    {720, -30, 30, 0}};
    for (const Case& c : cases) {
        const float r = AngleMath::ClampAngle(c.angle, c.min, c.max);
        EXPECT_FLOAT_EQ(r, c.expected) << c.angle << " in [" << c.min << ", " << c.max << "]";
        EXPECT_GE(r, 0);
        EXPECT_LE(r, 360);
    }
}

TEST(AngleMathTest, GetMousePositionIsAFractionOfTheScreen) {
    orbit::Screen::SetSize(1080, 1920);
    orbit::Input::SetMousePosition({540, 480});
    // 540 of 1080 is 0.5 across and 480 of 1920 is 0.25 up.
    const orbit::Vector2 p = AngleMath::GetMousePosition();
    EXPECT_FLOAT_EQ(p.x, 0.5f);
    EXPECT_FLOAT_EQ(p.y, 0.25f);
    orbit::Input::Reset();
}

}  // namespace
