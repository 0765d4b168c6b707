#include "platform/render/Sky.h"

#include "platform/core/Engine.h"

namespace orbit {

void Sky::fields(FieldVisitor& v) {
    v("material", material);
}

Sky* Sky::main() {
    for (Sky* s : FindObjectsOfType<Sky>()) {
        if (s->enabled() && !s->isDestroying())
            return s;
    }
    return nullptr;
}

}  // namespace orbit
