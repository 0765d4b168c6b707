/*
 * Keeps enabled canvases in the scene list, works out their scale and finds the outermost canvas
 * of a tree. Visiting the fields or enabling a canvas marks layout dirty.
 */
#include "platform/ui/Canvas.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/SceneList.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiEvents.h"
#include "platform/ui/UiLayout.h"

namespace orbit {

void Canvas::fields(FieldVisitor& v) {
    // Its mode and scaling place the whole tree.
    UiLayout::MarkAllDirty();
    v("renderMode", renderMode);
    v("sortingOrder", sortingOrder);
    v("referenceResolution", referenceResolution);
    v("matchWidthOrHeight", matchWidthOrHeight);
}

void Canvas::Awake() {
    UiEvents::Install();
}

void Canvas::OnEnable() {
    SceneList<Canvas>::Add(this);
    UiLayout::MarkDirty(*transform());
}

void Canvas::OnDisable() {
    SceneList<Canvas>::Remove(this);
}

float Canvas::ScaleFactorFor(int screenWidth, int screenHeight, const Vector2& reference,
                             float match) {
    // The logarithms below need positive ratios, so a zero or negative size gives a scale of 1.
    if (screenWidth <= 0 || screenHeight <= 0 || reference.x <= 0 || reference.y <= 0)
        return 1.0f;
    const float m = std::clamp(match, 0.0f, 1.0f);
    const float logW = std::log2(float(screenWidth) / reference.x);
    const float logH = std::log2(float(screenHeight) / reference.y);
    // For 2160 x 960 against 1080 x 1920, logW = 1 and logH = -1; a match of 0.5 gives 2^0 = 1,
    // where a plain average of 2 and 0.5 would give 1.25.
    return std::exp2(logW + (logH - logW) * m);
}

float Canvas::scaleFactor() const {
    if (renderMode == RenderMode::WorldSpace)
        return 1.0f;
    return ScaleFactorFor(Screen::width(), Screen::height(), referenceResolution,
                          matchWidthOrHeight);
}

bool Canvas::isRootCanvas() const {
    // The search starts at the parent so that this canvas doesn't find itself.
    const Transform* p = transform()->parent();
    return !p || !p->gameObject()->GetComponentInParent<Canvas>();
}

Canvas* Canvas::rootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    // Goes all the way up instead of stopping at the first canvas, so the last one found is the
    // outermost.
    for (const Transform* t = transform()->parent(); t; t = t->parent()) {
        if (Canvas* c = t->gameObject()->GetComponent<Canvas>())
            root = c;
    }
    return root;
}

}  // namespace orbit
