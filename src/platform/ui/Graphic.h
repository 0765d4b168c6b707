#pragma once
// The base of everything a canvas draws (images and text): a colour, whether it takes touches,
// and the mesh it builds for the renderer. Buttons tint their target graphic through `tint`
// for the pressed and disabled looks, leaving the scene-set colour alone.

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/UiMesh.h"

namespace orbit {

class Canvas;
class RectTransform;

class Graphic : public Component {
public:
    Color color = Color::white();
    // Touches that land on a graphic with this set hit it (even when it is fully transparent,
    // so invisible tap areas work) and do not reach graphics below it.
    bool raycastTarget = true;
    // Multiplied into the colour when drawn; set by buttons.
    Color tint = Color::white();

    void fields(FieldVisitor& v) override;

    Canvas* canvas() const;
    // The colour the mesh is drawn with: colour * tint.
    Color drawColor() const;
    // Fills `mesh` in local rect space; an empty mesh draws nothing.
    virtual void BuildMesh(UiMesh& mesh) = 0;
};

}  // namespace orbit
