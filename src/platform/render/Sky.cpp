/*
 * Keeps enabled skies in a shared scene list and picks the first one not being destroyed, so
 * main() returns nullptr even when only dying skies are still listed.
 */
#include "platform/render/Sky.h"

#include "platform/core/SceneList.h"

namespace orbit {

void Sky::OnEnable() {
    SceneList<Sky>::Add(this);
}

void Sky::OnDisable() {
    SceneList<Sky>::Remove(this);
}

void Sky::fields(FieldVisitor& v) {
    v("material", material);
    v("fogColor", fogColor);
    v("fogStart", fogStart);
    v("fogEnd", fogEnd);
    v("fogMax", fogMax);
}

Sky* Sky::main() {
    for (Sky* s : SceneList<Sky>::Ordered()) {
        if (!s->isDestroying())
            return s;
    }
    return nullptr;
}

}  // namespace orbit
