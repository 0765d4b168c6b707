#pragma once
// The camera: a perspective (or orthographic) view along the object's +z, y up, x right — a
// left-handed view, so the projection looks down +z. Screen points are in pixels with the origin
// at the bottom left, over the whole screen (Screen::width() x Screen::height()); their z is the
// distance in front of the camera, in world units.

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Ray.h"

namespace orbit {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

}  // namespace orbit

ORBIT_ENUM_NAMES(orbit::CameraClearFlags, "Skybox", "SolidColor", "Depth", "Nothing");

namespace orbit {

class Camera : public Component {
    ORBIT_COMPONENT(Camera)
public:
    void fields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

    float fieldOfView = 60.0f;  // vertical, in degrees, on a screen of fitWidthAspect or wider
    // On a screen narrower than this (width over height) the horizontal field of view it gives
    // is kept and the view grows taller instead, so a tall phone sees more ahead, never less to
    // the sides. 0 keeps the vertical field of view on every screen.
    float fitWidthAspect = 9.0f / 16.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view's height in world units
    // Skybox draws the scene's Sky (the background colour when there is none).
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    // Cameras draw in increasing depth; a later one with Depth clears only depth.
    float depth = 0.0f;
    // Game sound is heard through the main camera; off mutes it.
    bool audioListenerEnabled = true;

    // The first active camera tagged "MainCamera", else the first active camera; nullptr if none.
    static Camera* main();

    // Width over height of the screen.
    float aspect() const;
    // The vertical field of view in degrees on this screen (see fitWidthAspect).
    float verticalFieldOfView() const;
    glm::mat4 projectionMatrix() const;
    glm::mat4 worldToCameraMatrix() const;
    glm::mat4 cameraToWorldMatrix() const;

    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    // Viewport points run from (0, 0) at the bottom left to (1, 1) at the top right.
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    // From the near plane through the screen point, away from the camera.
    Ray ScreenPointToRay(const Vector3& screen) const;
};

}  // namespace orbit
