/*
 * Checks the camera's mapping between world space and screen pixels, the rays it casts and the
 * choice of the main camera. The fixture fixes the screen at 540 by 960, so the centre is (270,
 * 480) and expected pixels can be written as plain numbers. Points are projected in both
 * directions and compared, which also covers tilted, rolled and orthographic cameras. A screen
 * point carries its depth in z, measured along the camera's forward axis.
 */
#include "platform/render/Camera.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"

namespace {

using orbit::Camera;
using orbit::Vector3;

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        orbit::Engine::Get().Reset();
        orbit::Screen::SetSize(540, 960);
    }
    void TearDown() override {
        orbit::Engine::Get().Reset();
        // The screen size is global, so another size is put back for whatever runs next in the
        // same process.
        orbit::Screen::SetSize(1080, 1920);
    }
    // The tag is a parameter because Camera::main() prefers a camera tagged "MainCamera"; other
    // tests can leave it at the default.
    Camera* MakeCamera(const Vector3& position, const Vector3& euler,
                       const char* tag = "MainCamera") {
        orbit::GameObject* go = orbit::GameObject::Create("Cam");
        go->tag = tag;
        go->transform()->SetPosition(position);
        go->transform()->SetEulerAngles(euler);
        return go->AddComponent<Camera>();
    }
};

// Compares each component by itself, so a failure tells which axis is off.
void ExpectNear(const Vector3& a, const Vector3& b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// Left-handed view: +x is to the right of the screen, +y up, +z away from the camera.
TEST_F(CameraTest, WorldAxesLandWhereALeftHandedViewPutsThem) {
    Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0});
    ExpectNear(cam->WorldToScreenPoint({0, 0, 10}), {270, 480, 10});
    const Vector3 right = cam->WorldToScreenPoint({1, 0, 10});
    const Vector3 up = cam->WorldToScreenPoint({0, 1, 10});
    EXPECT_GT(right.x, 270);
    EXPECT_NEAR(right.y, 480, 1e-3f);
    EXPECT_GT(up.y, 480);
    // The vertical field of view spans the screen's height: the top edge at tan(30°) * depth.
    const float top = 10 * std::tan(glm::radians(30.0f));
    // Half the vertical field of view is 30 degrees, so at depth 10 the top edge lies 5.77 above
    // the axis and must land on pixel row 960. Screen y therefore grows upwards.
    ExpectNear(cam->WorldToScreenPoint({0, top, 10}), {270, 960, 10});
    EXPECT_NEAR(cam->aspect(), 540.0f / 960.0f, 1e-6f);
}

TEST_F(CameraTest, ScreenAndWorldPointsRoundTrip) {
    struct Case {
        Vector3 position, euler;
        bool orthographic;
    };
    const Case cases[] = {{{0, 0, 0}, {0, 0, 0}, false},
                          {{1, 5, -8}, {30, 20, 0}, false},
                          {{-3, 2, 4}, {-15, 200, 10}, false},
                          {{0, 10, 0}, {90, 0, 0}, true}};
    const Vector3 screens[] = {{0, 0, 1}, {270, 480, 5}, {500, 30, 12.5f}, {10, 950, 40}};
    for (const Case& c : cases) {
        // Leaves one camera at a time in the engine, the one under test.
        orbit::Engine::Get().Reset();
        Camera* cam = MakeCamera(c.position, c.euler);
        cam->orthographic = c.orthographic;
        for (const Vector3& s : screens) {
            const Vector3 world = cam->ScreenToWorldPoint(s);
            // The tolerance is in pixels for x and y, and is wider than the default because the
            // rounding of two conversions adds up.
            ExpectNear(cam->WorldToScreenPoint(world), s, 2e-2f);
            // z is the distance in front of the camera.
            EXPECT_NEAR(glm::dot(world - c.position, cam->transform()->forward()), s.z, 1e-3f);
        }
    }
}

TEST_F(CameraTest, RaysStartOnTheNearPlaneAndPassThroughTheScreenPoint) {
    Camera* cam = MakeCamera({2, 3, -5}, {20, -35, 0});
    const orbit::Ray centre = cam->ScreenPointToRay({270, 480, 0});
    ExpectNear(centre.direction, cam->transform()->forward());
    EXPECT_NEAR(glm::length(centre.direction), 1, 1e-5f);
    // The near plane is nearClipPlane in front of the camera. For the central ray that offset runs
    // along forward, so the origin can be worked out without the projection.
    ExpectNear(centre.origin, Vector3(2, 3, -5) + cam->transform()->forward() * cam->nearClipPlane);

    // Two opposite corners and a point inside. The z of 0 is no depth here: the ray starts at the
    // near plane.
    for (const Vector3& s : {Vector3(0, 0, 0), Vector3(540, 960, 0), Vector3(100, 700, 0)}) {
        const orbit::Ray ray = cam->ScreenPointToRay(s);
        EXPECT_NEAR(glm::length(ray.direction), 1, 1e-5f);
        // Every point of the ray projects back onto the same pixel.
        for (float d : {1.0f, 10.0f, 100.0f}) {
            const Vector3 back = cam->WorldToScreenPoint(ray.GetPoint(d));
            EXPECT_NEAR(back.x, s.x, 0.05f);
            EXPECT_NEAR(back.y, s.y, 0.05f);
        }
    }
}

TEST_F(CameraTest, OrthographicRaysAreParallel) {
    Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0});
    cam->orthographic = true;
    cam->orthographicSize = 4;
    const orbit::Ray a = cam->ScreenPointToRay({0, 0, 0});
    const orbit::Ray b = cam->ScreenPointToRay({540, 960, 0});
    ExpectNear(a.direction, {0, 0, 1});
    ExpectNear(b.direction, {0, 0, 1});
    // orthographicSize is half the visible height, so a size of 4 shows 8 units vertically and 8 ·
    // 540 / 960 = 4.5 horizontally. Opposite corners differ by just that, and not in z.
    ExpectNear(b.origin - a.origin, {8 * 540.0f / 960.0f, 8, 0});
}

TEST_F(CameraTest, MainPrefersTheTaggedActiveCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* other = MakeCamera({0, 0, 0}, {0, 0, 0}, "Untagged");
    // An untagged camera serves as the fallback while no tagged one is active.
    EXPECT_EQ(Camera::main(), other);
    Camera* tagged = MakeCamera({0, 0, 0}, {0, 0, 0});
    EXPECT_EQ(Camera::main(), tagged);
    // The tag alone is not enough: a camera on an inactive object is passed over, and the choice
    // returns once the object is active again.
    tagged->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), other);
    tagged->gameObject()->SetActive(true);
    other->SetEnabled(false);
    EXPECT_EQ(Camera::main(), tagged);
    EXPECT_TRUE(tagged->audioListenerEnabled);
}

}  // namespace
