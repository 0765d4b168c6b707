/*
 * Turns a camera's transform and lens settings into view and projection matrices, and converts
 * points between world, viewport and screen space with them. Screen conversions only scale by the
 * screen size and leave the rest to the viewport ones, and a picking ray is drawn through two
 * points converted that way. The matrices are rebuilt on each call, so they follow the transform
 * at once; only the main camera lookup is cached, in one reference shared by the whole process.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"

namespace orbit {
namespace {

Ref<Camera>& CachedMain() {
    static Ref<Camera> cached;
    return cached;
}

// At least 1, so aspect() and the divisions in ScreenToWorldPoint stay finite when the screen has
// no size.
float ScreenWidth() {
    return float(std::max(1, Screen::width()));
}
float ScreenHeight() {
    return float(std::max(1, Screen::height()));
}

}  // namespace

void Camera::fields(FieldVisitor& v) {
    v("fieldOfView", fieldOfView);
    v("nearClipPlane", nearClipPlane);
    v("farClipPlane", farClipPlane);
    v("orthographic", orthographic);
    v("orthographicSize", orthographicSize);
    v("clearFlags", clearFlags);
    v("backgroundColor", backgroundColor);
    v("depth", depth);
    v("audioListenerEnabled", audioListenerEnabled);
}

Camera* Camera::main() {
    Ref<Camera>& cached = CachedMain();
    // An untagged fallback fails this test even when cached, so the search runs again on each call
    // and a camera tagged later takes over.
    if (Camera* c = cached.get();
        c && c->isActiveAndEnabled() && !c->isDestroying() && c->CompareTag("MainCamera")) {
        return c;
    }
    Camera* tagged = nullptr;
    Camera* first = nullptr;
    for (Camera* c : FindObjectsOfType<Camera>()) {
        if (!c->enabled() || c->isDestroying())
            continue;
        if (!first)
            first = c;
        if (c->CompareTag("MainCamera")) {
            tagged = c;
            break;
        }
    }
    cached = tagged ? tagged : first;
    return cached.get();
}

float Camera::aspect() const {
    return ScreenWidth() / ScreenHeight();
}

glm::mat4 Camera::projectionMatrix() const {
    // Left-handed: +z into the screen; depth maps to [-1, 1] as both GL and GLES expect.
    if (orthographic) {
        // With orthographicSize 5 on a 540x960 screen the aspect is 0.5625, so the view is 5.625
        // units wide and 10 high.
        const float h = orthographicSize, w = orthographicSize * aspect();
        return glm::orthoLH_NO(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

glm::mat4 Camera::cameraToWorldMatrix() const {
    // The camera's scale does not stretch the view.
    const Transform* t = transform();
    return glm::translate(glm::mat4(1.0f), t->position()) * glm::mat4_cast(t->rotation());
}

glm::mat4 Camera::worldToCameraMatrix() const {
    return glm::inverse(cameraToWorldMatrix());
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const glm::vec4 view = worldToCameraMatrix() * glm::vec4(world, 1.0f);
    const glm::vec4 clip = projectionMatrix() * view;
    // Keeps the division finite for a point level with the camera. In perspective a point behind
    // it has a negative w and comes out mirrored; its negative z tells it apart.
    const float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    // The z is view-space distance, not clip depth, which is what ViewportToWorldPoint takes back.
    return {(clip.x / w + 1) * 0.5f, (clip.y / w + 1) * 0.5f, view.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    const float ndcX = viewport.x * 2 - 1, ndcY = viewport.y * 2 - 1;
    const float distance = viewport.z;
    Vector3 local;
    if (orthographic) {
        local = {ndcX * orthographicSize * aspect(), ndcY * orthographicSize, distance};
    } else {
        // At 60 degrees this is about 0.577, so the top edge at distance 10 lies 5.77 units above
        // the centre.
        const float halfH = std::tan(glm::radians(fieldOfView) * 0.5f);
        local = {ndcX * distance * halfH * aspect(), ndcY * distance * halfH, distance};
    }
    return Vector3(cameraToWorldMatrix() * glm::vec4(local, 1.0f));
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const Vector3 vp = WorldToViewportPoint(world);
    return {vp.x * ScreenWidth(), vp.y * ScreenHeight(), vp.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint({screen.x / ScreenWidth(), screen.y / ScreenHeight(), screen.z});
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
    const Vector3 nearPoint = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane});
    // One unit deeper gives a direction that holds for both projections: fanning out in
    // perspective, parallel in orthographic.
    const Vector3 farPoint = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane + 1.0f});
    return {nearPoint, glm::normalize(farPoint - nearPoint)};
}

}  // namespace orbit
