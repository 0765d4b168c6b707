/*
 * Keeps a light in the scene's list from enable to disable, shows its settings to field visitors
 * and takes its direction from the transform.
 */
#include "platform/render/Light.h"

#include "platform/core/SceneList.h"
#include "platform/core/Transform.h"

namespace orbit {

void Light::OnEnable() {
    SceneList<Light>::Add(this);
}

void Light::OnDisable() {
    SceneList<Light>::Remove(this);
}

void Light::fields(FieldVisitor& v) {
    v("color", color);
    v("intensity", intensity);
    v("ambient", ambient);
}

Vector3 Light::direction() const {
    return transform()->forward();
}

}  // namespace orbit
