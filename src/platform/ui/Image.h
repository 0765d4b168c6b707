#pragma once
// An image: a coloured sprite filling its rect. Filled images show a part of the sprite given by
// the fill amount (0..1; values outside are clamped), horizontally, vertically or radially.

#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"

namespace orbit {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
    ORBIT_COMPONENT(Image)
public:
    Sprite sprite = Sprite::None;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    // Where a fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
    // Radial360: 0 bottom, 1 right, 2 top, 3 left; it turns clockwise unless told otherwise.
    int fillOrigin = 0;
    bool fillClockwise = true;
    // Canvas units per sprite pixel of a sliced border: 2 doubles the corner radius.
    float borderScale = 1.0f;

    void fields(FieldVisitor& v) override;

    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);

    void BuildMesh(UiMesh& mesh) override;

private:
    float fillAmount_ = 1.0f;
};

}  // namespace orbit

ORBIT_ENUM_NAMES(orbit::ImageType, "Simple", "Sliced", "Filled");
ORBIT_ENUM_NAMES(orbit::FillMethod, "Horizontal", "Vertical", "Radial360");
