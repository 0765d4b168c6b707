#pragma once
// A canvas: the root of a tree of UI objects (rect transforms with images, text, buttons,
// sliders). A screen canvas covers the window and scales a 1080 x 1920 reference layout to it;
// a world canvas is a rectangle in the 3D scene (labels on track pieces), drawn with the camera.
//
// Scaling of a screen canvas: the scale factor blends, on a log scale, between matching the
// window's width (matchWidthOrHeight = 0, the default) and its height (1). Matching the width
// suits a portrait game: rows of buttons never run off the sides, and a taller phone just shows
// more height, where anchored panels spread out.

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace orbit {

class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

class Canvas : public Component {
    ORBIT_COMPONENT(Canvas)
public:
    static constexpr Vector2 kReferenceResolution{1080, 1920};

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    // Canvases draw in ascending order (later ones on top; ties keep the scene order) and take
    // touches in the reverse order.
    int sortingOrder = 0;
    Vector2 referenceResolution = kReferenceResolution;
    float matchWidthOrHeight = 0.0f;

    void fields(FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Pixels per canvas unit: from the screen size for a screen canvas, 1 for a world canvas.
    float scaleFactor() const;
    static float ScaleFactorFor(int screenWidth, int screenHeight, const Vector2& reference,
                                float match);
    bool isRootCanvas() const;
    // The outermost canvas above this one (or this one).
    Canvas* rootCanvas() const;
};

}  // namespace orbit

ORBIT_ENUM_NAMES(orbit::RenderMode, "ScreenSpaceOverlay", "WorldSpace");
